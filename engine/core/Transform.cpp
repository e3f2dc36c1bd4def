/*
 * Computes world poses from local ones along a tree of parents and edits that tree. Changes are
 * tracked by stamps: a change gives the whole subtree a new pose stamp, and LocalToWorld rebuilds
 * its cached matrix only when the stamp differs from the one it was built for. World setters
 * convert into the parent's space and hand over to the local setters. SetParent relinks the child
 * lists, restamps the subtree and then tells the owning object.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Only ever compared for change, never for meaning, so one counter serves every World.
std::uint64_t stampCounter = 0;

// Visits the parent before its children; f must not add or remove children during the walk.
template <class F>
void ForSubtree(Transform& root, F&& f) {
  f(root);
  for (Transform* child : root.Children()) ForSubtree(*child, f);
}
}  // namespace

std::uint64_t Transform::LatestStamp() { return stampCounter; }

void Transform::MarkPoseChanged() {
  std::uint64_t stamp = ++stampCounter;
  ForSubtree(*this, [stamp](Transform& t) { t.poseStamp_ = stamp; });
}

void Transform::MarkHierarchyChanged() {
  std::uint64_t stamp = ++stampCounter;
  ForSubtree(*this, [stamp](Transform& t) {
    t.poseStamp_ = stamp;
    t.hierarchyStamp_ = stamp;
  });
}

glm::mat4 Transform::LocalToWorld() const {
  // The pose stamp changes with this transform's pose and with any ancestor's.
  if (worldStamp_ == poseStamp_) return world_;
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_);
  local = glm::rotate(local, glm::radians(localRotation_), glm::vec3(0, 0, 1));
  local = glm::scale(local, localScale_);
  // A point is scaled, then rotated, then moved: with scale 3, rotation 90 and position (2,0,0),
  // the point (1,0,0) becomes (3,0,0), (0,3,0) and finally (2,3,0).
  world_ = parent_ ? parent_->LocalToWorld() * local : local;
  worldStamp_ = poseStamp_;
  return world_;
}

glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Transform::Position() const {
  if (!parent_) return localPosition_;
  return glm::vec3(parent_->LocalToWorld() * glm::vec4(localPosition_, 1.0f));
}

void Transform::SetPosition(glm::vec3 world) {
  // Inverts the parent's matrix, so no ancestor may have a zero scale.
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float Transform::Rotation() const {
  // Degrees are summed without wrapping: 20 under a parent at 350 gives 370.
  return parent_ ? parent_->Rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
  SetLocalRotation(parent_ ? worldDegrees - parent_->Rotation() : worldDegrees);
}

glm::vec3 Transform::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const {
  // Applies rotation only, so scale and position do not affect a direction: (1,0,0) at 90 degrees
  // gives (0,1,0).
  float radians = glm::radians(Rotation());
  float c = std::cos(radians), s = std::sin(radians);
  return {local.x * c - local.y * s, local.x * s + local.y * c, local.z};
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself, which SetParent relies on; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // The local pose is kept, so the world pose may change.
  parent_ = nullptr;
  MarkHierarchyChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refuses a move under itself or a descendant, which would close a loop and make the upward
  // walks endless.
  if (parent == parent_ || (parent && parent->IsChildOf(this))) return;
  // World values and the active state are read before detaching, as both can depend on the old
  // parent.
  glm::vec3 position = Position();
  float rotation = Rotation();
  glm::vec3 scale = LossyScale();
  bool wasActive = owner_->activeInHierarchy();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // Needs the new parent_ in place, because the world setters convert through it.
    SetPosition(position);
    SetRotation(rotation);
    glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1);
    // Written directly, so the restamp below is what makes the cached matrix stale. A world scale
    // of 6 under a parent of 2 becomes 3.
    localScale_ = scale / parentScale;
  }
  MarkHierarchyChanged();
  owner_->OnHierarchyMoved(wasActive);
}

// Follows names split by '/', taking the first matching child at each level without backtracking:
// if only the second of two "Arm" children has "Hand", "Arm/Hand" gives null. An empty path gives
// this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_)
      if (child->owner_->name == name) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // The index counts places after removal: in A, B, C, moving A to 1 gives B, A, C, and moving it
  // to 9 gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  // The size still counts this transform, so it is one too high after removal and gets clamped to
  // the end.
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

}  // namespace engine
