#include "engine/animation/Skeleton.h"

#include <cmath>
#include <numeric>

namespace engine {

namespace {
constexpr float kDegrees = 180.0f / 3.14159265358979f;
}

void Bone::SetToSetupPose() {
  x = data->x;
  y = data->y;
  rotation = data->rotation;
  scaleX = data->scaleX;
  scaleY = data->scaleY;
}

float Bone::WorldRotation() const { return std::atan2(world.x.y, world.x.x) * kDegrees; }

glm::vec2 Bone::WorldToLocal(glm::vec2 p) const {
  float det = world.x.x * world.y.y - world.y.x * world.x.y;
  if (det == 0) return {0, 0};
  glm::vec2 d = p - world.t;
  return {(d.x * world.y.y - d.y * world.y.x) / det, (d.y * world.x.x - d.x * world.x.y) / det};
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  bones_.resize(data_->bones.size());
  for (size_t i = 0; i < bones_.size(); ++i) {
    bones_[i].data = &data_->bones[i];
    bones_[i].parent = data_->bones[i].parent;
  }
  slots_.resize(data_->slots.size());
  for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
  SetToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
  int i = data_->FindBoneIndex(name);
  return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::FindSlot(std::string_view name) {
  int i = data_->FindSlotIndex(name);
  return i < 0 ? nullptr : &slots_[i];
}

void Skeleton::UpdateWorldTransform() {
  Affine2 root{{scaleX, 0}, {0, scaleY}, {x, y}};
  for (Bone& b : bones_) {
    Affine2 local = Affine2::Trs({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
    b.world = (b.parent < 0 ? root : bones_[b.parent].world) * local;
  }
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  drawOrder_.resize(slots_.size());
  std::iota(drawOrder_.begin(), drawOrder_.end(), 0);
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].color = slots_[i].data->color;
    SetSlotAttachment(static_cast<int>(i), slots_[i].data->attachment);
  }
}

const Attachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
  if (name.empty()) return nullptr;
  if (skin_)
    if (const Attachment* a = skin_->GetAttachment(slot, name)) return a;
  if (const Skin* d = data_->DefaultSkin()) return d->GetAttachment(slot, name);
  return nullptr;
}

void Skeleton::SetSlotAttachment(int slot, std::string_view attachmentName) {
  Slot& s = slots_[slot];
  s.attachmentName = attachmentName;
  s.attachment = GetAttachment(slot, attachmentName);
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
  int slot = data_->FindSlotIndex(slotName);
  if (slot < 0) return false;
  if (!attachmentName.empty() && !GetAttachment(slot, attachmentName)) return false;
  SetSlotAttachment(slot, attachmentName);
  return true;
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) {
  skin_ = std::move(skin);
  for (size_t i = 0; i < slots_.size(); ++i)
    slots_[i].attachment = GetAttachment(static_cast<int>(i), slots_[i].attachmentName);
}

bool Skeleton::SetSkin(std::string_view skinName) {
  auto skin = data_->FindSkin(skinName);
  if (!skin) return false;
  SetSkin(std::move(skin));
  return true;
}

}  // namespace engine
