#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

// Position, z-rotation (degrees) and scale of a scene object relative to its parent, plus the
// parent/children links in sibling order. World values are derived from the parent chain on demand.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  glm::vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(glm::vec3 p) {
    localPosition_ = p;
    MarkPoseChanged();
  }
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkPoseChanged();
  }
  glm::vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(glm::vec3 s) {
    localScale_ = s;
    MarkPoseChanged();
  }

  glm::vec3 Position() const;
  void SetPosition(glm::vec3 world);
  void Translate(glm::vec3 worldDelta) { SetPosition(Position() + worldDelta); }
  float Rotation() const;
  void SetRotation(float worldDegrees);
  // Product of the scales up the chain (ignores rotation, like a lossy scale).
  glm::vec3 LossyScale() const;

  glm::mat4 LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const;
  glm::vec3 Right() const { return TransformDirection({1, 0, 0}); }
  glm::vec3 Up() const { return TransformDirection({0, 1, 0}); }

  Transform* Parent() const { return parent_; }
  Transform* Root();
  // Re-parents; with worldPositionStays the object keeps its world position, rotation and scale.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform* ancestor) const;

  const std::vector<Transform*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  // Finds a descendant by path of names ("Body/Arm"); null when absent.
  Transform* Find(std::string_view path) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Stamps from one increasing counter, so a cache can tell cheaply whether anything moved:
  // PoseStamp changes whenever the world pose of this transform may have changed (its own or an
  // ancestor's position, rotation, scale or parent); HierarchyStamp whenever its chain of
  // ancestors changed.
  std::uint64_t PoseStamp() const { return poseStamp_; }
  std::uint64_t HierarchyStamp() const { return hierarchyStamp_; }
  // The newest stamp given to any transform: unchanged means nothing moved anywhere.
  static std::uint64_t LatestStamp();

 private:
  friend class World;
  void DetachFromParent();
  void MarkPoseChanged();
  void MarkHierarchyChanged();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0, 0, 0};
  float localRotation_ = 0;
  glm::vec3 localScale_{1, 1, 1};
  std::uint64_t poseStamp_ = 0;
  std::uint64_t hierarchyStamp_ = 0;
  // LocalToWorld as of `worldStamp_`: drawing, physics and aiming ask for it many times a frame
  // while few objects move.
  mutable glm::mat4 world_{1.0f};
  mutable std::uint64_t worldStamp_ = ~std::uint64_t{0};
};

}  // namespace engine
