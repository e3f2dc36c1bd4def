/*
 * Answers lookups by name over a skeleton's shared data and stores each skin's attachments by slot
 * and name. The SkeletonData lookups scan their lists in order and return the first match, or -1
 * or null when there is none.
 */
#include "engine/animation/SkeletonData.h"

namespace engine {

void Skin::SetAttachment(int slot, std::string_view name,
                         std::shared_ptr<const Attachment> attachment) {
  // An attachment already stored under the same slot and name is replaced.
  attachments_[Key{slot, std::string(name)}] = std::move(attachment);
}

std::shared_ptr<const Attachment> Skin::GetAttachmentShared(int slot, std::string_view name) const {
  auto it = attachments_.find(Key{slot, std::string(name)});
  return it == attachments_.end() ? nullptr : it->second;
}

const Attachment* Skin::GetAttachment(int slot, std::string_view name) const {
  // The temporary shared pointer is gone on return, so the raw pointer is good only as long as the
  // skin, or another owner, holds the attachment.
  return GetAttachmentShared(slot, name).get();
}

void Skin::AddSkin(const Skin& other) {
  // On a shared key the other skin's attachment wins. Attachments are shared between the skins,
  // not copied.
  for (const auto& [key, attachment] : other.attachments_) attachments_[key] = attachment;
}

int SkeletonData::FindBoneIndex(std::string_view boneName) const {
  for (const BoneData& b : bones)
    if (b.name == boneName) return b.index;
  return -1;
}

int SkeletonData::FindSlotIndex(std::string_view slotName) const {
  for (const SlotData& s : slots)
    if (s.name == slotName) return s.index;
  return -1;
}

const BoneData* SkeletonData::FindBone(std::string_view boneName) const {
  int i = FindBoneIndex(boneName);
  return i < 0 ? nullptr : &bones[i];
}

const SlotData* SkeletonData::FindSlot(std::string_view slotName) const {
  int i = FindSlotIndex(slotName);
  return i < 0 ? nullptr : &slots[i];
}

std::shared_ptr<const Skin> SkeletonData::FindSkin(std::string_view skinName) const {
  for (const auto& s : skins)
    if (s->Name() == skinName) return s;
  return nullptr;
}

const Skin* SkeletonData::DefaultSkin() const { return FindSkin("default").get(); }

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
  for (const Animation& a : animations)
    if (a.name == animationName) return &a;
  return nullptr;
}

int SkeletonData::FindConstraintIndex(std::string_view constraintName) const {
  for (size_t i = 0; i < constraints.size(); ++i)
    if (constraints[i].name == constraintName) return static_cast<int>(i);
  return -1;
}

const EventData* SkeletonData::FindEvent(std::string_view eventName) const {
  for (const EventData& e : events)
    if (e.name == eventName) return &e;
  return nullptr;
}

}  // namespace engine
