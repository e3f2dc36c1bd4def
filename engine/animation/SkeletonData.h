#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/animation/Animation.h"
#include "engine/render/Color.h"

namespace engine {

struct BoneData {
  std::string name;
  int index = 0;
  int parent = -1;  // index of the parent bone, -1 for the root
  // Set-up pose, relative to the parent; rotation in degrees, counter-clockwise.
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float length = 0;
};

struct SlotData {
  std::string name;
  int index = 0;
  int bone = 0;
  Color color;
  // Shown in the set-up pose; empty for none.
  std::string attachment;
};

// Turns bones towards a target bone: the gun arms follow the aim bone that game code places. A
// bone with a tip (a descendant such as the gun) is turned until the tip's x axis points at the
// target; one without keeps the angle to the target it has in the set-up pose. `mix` 0 leaves
// the animated pose alone.
struct AimConstraintData {
  struct Link {
    int bone = 0;
    int tip = -1;
  };
  std::string name;
  int target = 0;
  std::vector<Link> bones;
  float mix = 1;
};

enum class AttachmentKind { Rect, Ellipse, Polygon, Sprite };

// What a slot shows. Shapes are drawn by the front end; sprites are looked up by id. Every
// attachment is placed by its own offset (x, y, rotation, scale) in the space of the slot's bone.
struct Attachment {
  std::string name;
  AttachmentKind kind = AttachmentKind::Rect;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  // Rect, ellipse and sprite size; rect and ellipse are centred on the offset.
  glm::vec2 size{1, 1};
  // Polygon corners in the attachment's own space.
  std::vector<glm::vec2> points;
  Color fill;
  Color outline = Color::Clear();
  float outlineWidth = 0;
  float cornerRadius = 0;
  std::string spriteId;
  glm::vec2 pivot{0.5f, 0.5f};
};

// Attachments by (slot index, attachment name). Attachments are shared, never changed once in a
// skin, so skins made at run time can reuse those of the data.
class Skin {
 public:
  explicit Skin(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void SetAttachment(int slot, std::string_view name, std::shared_ptr<const Attachment> attachment);
  // Null when the skin has no such attachment.
  const Attachment* GetAttachment(int slot, std::string_view name) const;
  std::shared_ptr<const Attachment> GetAttachmentShared(int slot, std::string_view name) const;
  // Copies every attachment of `other` into this skin (replacing same keys).
  void AddSkin(const Skin& other);
  void Clear() { attachments_.clear(); }
  size_t Size() const { return attachments_.size(); }

  using Key = std::pair<int, std::string>;
  const std::map<Key, std::shared_ptr<const Attachment>, std::less<>>& Attachments() const {
    return attachments_;
  }

 private:
  std::string name_;
  std::map<Key, std::shared_ptr<const Attachment>, std::less<>> attachments_;
};

// The immutable description of a skeleton, shared by every instance drawn from it.
class SkeletonData {
 public:
  SkeletonData() = default;
  // Keyed events point into `events`, so the data is moved, never copied.
  SkeletonData(const SkeletonData&) = delete;
  SkeletonData& operator=(const SkeletonData&) = delete;
  SkeletonData(SkeletonData&&) = default;
  SkeletonData& operator=(SkeletonData&&) = default;

  std::string name;
  std::vector<BoneData> bones;  // parents always come before their children
  std::vector<SlotData> slots;  // in set-up draw order
  std::vector<std::shared_ptr<Skin>> skins;  // "default" first when present
  std::vector<AimConstraintData> constraints;
  std::vector<EventData> events;
  std::vector<Animation> animations;
  float defaultMix = 0;
  struct Mix {
    std::string from, to;
    float duration = 0;
  };
  std::vector<Mix> mixes;

  int FindBoneIndex(std::string_view boneName) const;
  int FindSlotIndex(std::string_view slotName) const;
  const BoneData* FindBone(std::string_view boneName) const;
  const SlotData* FindSlot(std::string_view slotName) const;
  // Shared so that a skeleton can keep the skin it wears alive.
  std::shared_ptr<const Skin> FindSkin(std::string_view skinName) const;
  const Skin* DefaultSkin() const;
  const Animation* FindAnimation(std::string_view animationName) const;
  const EventData* FindEvent(std::string_view eventName) const;
  int FindConstraintIndex(std::string_view constraintName) const;
};

}  // namespace engine
