/*
 * Turns local bone poses into skeleton-space transforms, bends them towards aim targets, and
 * resolves which attachment each slot shows. UpdateWorldTransform clears the constraint turns,
 * computes the bones in order, then runs the constraints in order, so a later constraint sees what
 * earlier ones turned. World values are stale after a local pose, root or mix change until it runs
 * again. Slots keep their attachment name beside the resolved pointer, which lets a skin change
 * look the names up again.
 */
#include "engine/animation/Skeleton.h"

#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>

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
  constraints_.resize(data_->constraints.size());
  for (size_t i = 0; i < constraints_.size(); ++i) constraints_[i].data = &data_->constraints[i];
  // The data pointers above must be set first, as resetting the pose reads through them. The
  // offsets below are then measured on the set-up pose before a constraint has turned anything: a
  // bone at 30 degrees with its target at 90 gets 30 - 90 = -60.
  SetToSetupPose();
  ComputeWorld(0);
  for (AimConstraint& c : constraints_) {
    glm::vec2 target = bones_[c.data->target].world.t;
    for (const auto& link : c.data->bones) {
      glm::vec2 d = target - bones_[link.bone].world.t;
      c.offsets.push_back(bones_[link.bone].WorldRotation() - std::atan2(d.y, d.x) * kDegrees);
    }
  }
  UpdateWorldTransform();
}

AimConstraint* Skeleton::FindConstraint(std::string_view name) {
  int i = data_->FindConstraintIndex(name);
  return i < 0 ? nullptr : &constraints_[i];
}

Bone* Skeleton::FindBone(std::string_view name) {
  int i = data_->FindBoneIndex(name);
  return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::FindSlot(std::string_view name) {
  int i = data_->FindSlotIndex(name);
  return i < 0 ? nullptr : &slots_[i];
}

// Recomputes bone `from` and everything after it, descendant or not. Parents must come before
// their children in the list, and bones before `from` must already be up to date.
void Skeleton::ComputeWorld(size_t from) {
  Affine2 root{{scaleX, 0}, {0, scaleY}, {x, y}};
  for (size_t i = from; i < bones_.size(); ++i) {
    Bone& b = bones_[i];
    Affine2 local = Affine2::Trs({b.x, b.y}, b.rotation + b.constraintRotation, {b.scaleX, b.scaleY});
    b.world = (b.parent < 0 ? root : bones_[b.parent].world) * local;
  }
}

namespace {
// fmod keeps the sign and leaves less than a full turn, so one correction is enough: 350 becomes
// -10 and -270 becomes 90.
float Wrap180(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}
float Det(const Affine2& m) { return m.x.x * m.y.y - m.y.x * m.x.y; }
}  // namespace

void Skeleton::ApplyConstraint(AimConstraint& c) {
  // Copied once, so turns made in this loop do not move the point aimed at.
  glm::vec2 target = bones_[c.data->target].world.t;
  for (size_t k = 0; k < c.data->bones.size(); ++k) {
    const auto& link = c.data->bones[k];
    Bone& b = bones_[link.bone];
    Affine2 parent = b.parent < 0 ? Affine2{{scaleX, 0}, {0, scaleY}, {x, y}} : bones_[b.parent].world;
    // Under a mirrored parent a positive local turn runs the other way in skeleton space, so turns
    // measured there change sign before they are added.
    float localSign = Det(parent) < 0 ? -1.0f : 1.0f;
    if (link.tip >= 0) {
      // Turning the bone moves the tip too, so a few passes settle it.
      float total = 0;
      for (int pass = 0; pass < 4; ++pass) {
        const Bone& tip = bones_[link.tip];
        glm::vec2 d = target - tip.world.t;
        if (glm::dot(d, d) < 1e-8f) break;
        float turn = Wrap180(std::atan2(d.y, d.x) * kDegrees - tip.WorldRotation());
        total += turn;
        b.constraintRotation += turn * localSign;
        ComputeWorld(static_cast<size_t>(link.bone));
        if (std::abs(turn) < 0.05f) break;
      }
      // Blend by the mix: back off the part of the turn the mix does not want.
      b.constraintRotation -= total * (1 - c.mix) * localSign;
    } else {
      glm::vec2 d = target - b.world.t;
      if (glm::dot(d, d) < 1e-8f) continue;
      // Mirrored skeletons measure angles the other way round.
      float handed = Det(b.world) < 0 ? -1.0f : 1.0f;
      // With the offset of -60 from a 30 degree bone and a 90 degree target, the unmirrored result
      // is 30 again. Flipped horizontally, the bone stands at 150 and 90 + 60 gives 150, so the
      // set-up pose still needs no turn.
      float desired = std::atan2(d.y, d.x) * kDegrees + c.offsets[k] * handed;
      b.constraintRotation += Wrap180(desired - b.WorldRotation()) * c.mix * localSign;
    }
    ComputeWorld(static_cast<size_t>(link.bone));
  }
}

void Skeleton::UpdateWorldTransform() {
  // Constraints add to this value, so without the reset their turns would pile up from call to
  // call.
  for (Bone& b : bones_) b.constraintRotation = 0;
  ComputeWorld(0);
  for (AimConstraint& c : constraints_)
    if (c.mix > 0) ApplyConstraint(c);
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (Bone& b : bones_) b.SetToSetupPose();
  for (AimConstraint& c : constraints_) c.mix = c.data ? c.data->mix : 0;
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

// A name that resolves to nothing is still stored, with a null attachment, so a later skin can
// supply it. The slot index is not checked.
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

// Slots hold raw pointers that may belong to the old skin, which can be freed by this assignment,
// so each one is resolved again before returning.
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
