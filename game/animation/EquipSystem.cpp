/*
 * Turns an equipment record into a skeleton attachment and hands it to the world or UI component
 * that wears it. Both ways in go through one preparation step, which picks the hook by equipment
 * type, resolves its slot by name and takes the attachment from the cache or builds it from the
 * template. The skeleton data must be set before anything can be equipped.
 */
#include "game/animation/EquipSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace Tessary::AnimationUtilities {

namespace {

// The template's box and centre in slot space: shapes keep their size, polygons their bounds.
void TemplateBox(const engine::Attachment& t, glm::vec2& size, glm::vec2& centre) {
  size = t.size;
  centre = {t.x, t.y};
  if (t.kind != engine::AttachmentKind::Polygon || t.points.empty()) return;
  glm::vec2 lo = t.points.front(), hi = t.points.front();
  for (glm::vec2 p : t.points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Points from (0, 0) to (4, 2) at scale 2 give a size of 8 by 4 and, without rotation, a centre
  // moved by (4, 2).
  size = (hi - lo) * glm::vec2(t.scaleX, t.scaleY);
  glm::vec2 mid = (lo + hi) * 0.5f * glm::vec2(t.scaleX, t.scaleY);
  centre += engine::Affine2::Trs({0, 0}, t.rotation, {1, 1}).ApplyVector(mid);
}

}  // namespace

std::shared_ptr<const engine::Attachment> EquipSystem::GenerateAttachmentFromEquipAsset(
    const EquipAsset& asset, int slotIndex, const std::string& templateSkin,
    const std::string& templateAttachment) {
  // Slot and template are not part of the key, so they count only in the call that builds the
  // attachment. Failures are not stored, so a later call tries again.
  auto key = std::make_pair(asset.equipType, asset.sprite);
  auto cached = cachedAttachments_.find(key);
  if (cached != cachedAttachments_.end()) return cached->second;
  if (!skeletonData || asset.sprite.empty()) return nullptr;
  auto skin = skeletonData->FindSkin(templateSkin);
  const engine::Attachment* t = skin ? skin->GetAttachment(slotIndex, templateAttachment) : nullptr;
  if (!t) return nullptr;

  auto a = std::make_shared<engine::Attachment>();
  a->name = templateAttachment;
  a->kind = engine::AttachmentKind::Sprite;
  a->spriteId = asset.sprite;
  a->rotation = t->rotation;
  glm::vec2 size, centre;
  TemplateBox(*t, size, centre);
  a->x = centre.x;
  a->y = centre.y;
  // Fill the template's width; the height follows the sprite's proportions when they are known.
  if (auto spriteSize = world().Get<engine::UiSystem>().SpriteSize(asset.sprite);
      spriteSize && spriteSize->x > 0)
    size.y = size.x * spriteSize->y / spriteSize->x;
  // A template 2 wide with a 200 by 100 sprite gives a height of 1; when the sprite's size is
  // unknown the template's height stays.
  a->size = size;
  if (t->kind == engine::AttachmentKind::Sprite) a->pivot = t->pivot;
  cachedAttachments_.emplace(key, a);
  return a;
}

bool EquipSystem::Prepare(const EquipAsset& asset, const EquipHook*& hook, int& slot,
                          std::shared_ptr<const engine::Attachment>& attachment) {
  auto it = std::find_if(equippables.begin(), equippables.end(),
                         [&](const EquipHook& h) { return h.type == asset.equipType; });
  if (it == equippables.end() || !skeletonData) {
    world().log().Warning("EquipSystem '{}': no hook for equipment '{}'", gameObject().name, asset.sprite);
    return false;
  }
  // Points into equippables, so the vector must not change while the caller still uses the hook.
  hook = &*it;
  slot = skeletonData->FindSlotIndex(hook->slot);
  // A negative slot leaves the attachment null, so an unknown slot ends in the same warning as a
  // missing template.
  if (slot >= 0)
    attachment = GenerateAttachmentFromEquipAsset(asset, slot, hook->templateSkin,
                                                  hook->templateAttachment);
  if (!attachment) {
    world().log().Warning("EquipSystem '{}': no template '{}' in skin '{}', slot '{}'", gameObject().name,
                          hook->templateAttachment, hook->templateSkin, hook->slot);
    return false;
  }
  return true;
}

void EquipSystem::Equip(const EquipAsset& asset) {
  const EquipHook* hook = nullptr;
  int slot = -1;
  std::shared_ptr<const engine::Attachment> attachment;
  if (target && Prepare(asset, hook, slot, attachment))
    target->Equip(slot, hook->templateAttachment, attachment);
}

void EquipSystem::EquipUI(const EquipAsset& asset) {
  const EquipHook* hook = nullptr;
  int slot = -1;
  std::shared_ptr<const engine::Attachment> attachment;
  if (targetUI && Prepare(asset, hook, slot, attachment))
    targetUI->Equip(slot, hook->templateAttachment, attachment);
}

void EquipSystem::Done() {
  if (target) target->OptimizeSkin();
}

}  // namespace Tessary::AnimationUtilities
