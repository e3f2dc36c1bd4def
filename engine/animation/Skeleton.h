#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/animation/SkeletonData.h"
#include "engine/render/DrawList.h"

namespace engine {

// A bone's current local pose and, after UpdateWorldTransform, its place in skeleton space.
struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  Affine2 world;
  // Added by aim constraints for this frame's world transform only.
  float constraintRotation = 0;

  void SetToSetupPose();
  float WorldX() const { return world.t.x; }
  float WorldY() const { return world.t.y; }
  // Direction of the bone's x axis in skeleton space, in degrees.
  float WorldRotation() const;
  glm::vec2 LocalToWorld(glm::vec2 local) const { return world.Apply(local); }
  glm::vec2 WorldToLocal(glm::vec2 skeletonPoint) const;
};

struct AimConstraint {
  const AimConstraintData* data = nullptr;
  float mix = 0;
  // Per constrained bone: its world angle minus the angle towards the target, in the set-up pose.
  std::vector<float> offsets;
};

struct Slot {
  const SlotData* data = nullptr;
  Color color;
  // Resolved through the skeleton's skin, then the default skin; null shows nothing.
  const Attachment* attachment = nullptr;
  std::string attachmentName;
};

// One drawable instance of a SkeletonData: the pose, the slots and the skin it wears.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& DataShared() const { return data_; }

  std::vector<Bone>& Bones() { return bones_; }
  const std::vector<Bone>& Bones() const { return bones_; }
  std::vector<Slot>& Slots() { return slots_; }
  const std::vector<Slot>& Slots() const { return slots_; }
  // Slot indices, back to front.
  const std::vector<int>& DrawOrder() const { return drawOrder_; }

  Bone* FindBone(std::string_view name);
  Slot* FindSlot(std::string_view name);
  AimConstraint* FindConstraint(std::string_view name);
  std::vector<AimConstraint>& Constraints() { return constraints_; }

  // Flip by a negative horizontal scale; position of the root in skeleton space.
  float scaleX = 1, scaleY = 1;
  float x = 0, y = 0;

  void UpdateWorldTransform();
  void SetToSetupPose();
  void SetBonesToSetupPose();
  // Colours, attachments and draw order back to the data's set-up.
  void SetSlotsToSetupPose();

  // Null for no skin. Slots keep the attachment names they show and take them from the new skin
  // (or the default skin) when it has them.
  void SetSkin(std::shared_ptr<const Skin> skin);
  // False (skin unchanged) when the data has no such skin.
  bool SetSkin(std::string_view skinName);
  const Skin* CurrentSkin() const { return skin_.get(); }
  // The attachment a slot would show under `name` with the current skin.
  const Attachment* GetAttachment(int slot, std::string_view name) const;
  // False when the slot or the attachment does not exist; an empty name hides the slot.
  bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
  void SetSlotAttachment(int slot, std::string_view attachmentName);

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<const Skin> skin_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<int> drawOrder_;
  std::vector<AimConstraint> constraints_;

  void ComputeWorld(size_t from);
  void ApplyConstraint(AimConstraint& c);
};

}  // namespace engine
