/*
 * Builds the skins that put equipment on a skeleton and makes the player show them. The world and
 * UI components only find their skeleton component and pass its player on to the dresser, which
 * keeps the skins between calls. Equipping comes first; optimizing then merges what is worn.
 */
#include "game/animation/EquipsVisualsComponent.h"

#include "engine/core/GameObject.h"

namespace Tessary::AnimationUtilities {

void EquipsDresser::Refresh(engine::SkeletonPlayer& player) {
  // The skeleton is not checked here, so callers must have ruled out a null one, as both do.
  player.skeleton()->SetSlotsToSetupPose();
  player.Refresh();
}

void EquipsDresser::Equip(engine::SkeletonPlayer& player, int slotIndex,
                          const std::string& attachmentName,
                          std::shared_ptr<const engine::Attachment> attachment) {
  engine::Skeleton* skeleton = player.skeleton();
  if (!skeleton || !attachment || slotIndex < 0 ||
      slotIndex >= static_cast<int>(skeleton->Slots().size()))
    return;
  equipsSkin = std::make_shared<engine::Skin>("Equips");
  if (auto templateSkin = skeleton->Data().FindSkin(templateSkinName))
    equipsSkin->AddSkin(*templateSkin);
  skeleton->SetSkin(equipsSkin);
  Refresh(player);
  equipsSkin->SetAttachment(slotIndex, attachmentName, std::move(attachment));
  // Set again so the slots take the new attachment.
  skeleton->SetSkin(equipsSkin);
  Refresh(player);
}

void EquipsDresser::OptimizeSkin(engine::SkeletonPlayer& player) {
  engine::Skeleton* skeleton = player.skeleton();
  if (!skeleton) return;
  if (!collectedSkin) collectedSkin = std::make_shared<engine::Skin>("Collected skin");
  collectedSkin->Clear();
  if (const engine::Skin* d = skeleton->Data().DefaultSkin()) collectedSkin->AddSkin(*d);
  if (equipsSkin) collectedSkin->AddSkin(*equipsSkin);
  // The skeleton gets its own copy because the collected skin is kept and emptied for the next
  // call; wearing it directly would strip the skeleton.
  auto repacked = std::make_shared<engine::Skin>("Repacked skin");
  repacked->AddSkin(*collectedSkin);
  collectedSkin->Clear();
  // The Equips skin is left as it is, and a later Equip puts a new one in place of this merged
  // skin.
  skeleton->SetSkin(std::move(repacked));
  Refresh(player);
}

void EquipsVisualsComponent::Equip(int slotIndex, const std::string& attachmentName,
                                   std::shared_ptr<const engine::Attachment> attachment) {
  if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
  if (skeletonAnimation)
    dresser_.Equip(skeletonAnimation->player(), slotIndex, attachmentName, std::move(attachment));
}

void EquipsVisualsComponent::OptimizeSkin() {
  // Makes no lookup of its own: until the reference is set, by hand or by the first Equip, this
  // does nothing.
  if (skeletonAnimation) dresser_.OptimizeSkin(skeletonAnimation->player());
}

void EquipsVisualsUIComponent::OnEnable() {
  // Looked up here and again in Equip, so equipping also works before the component was enabled.
  if (!skeletonGraphic) skeletonGraphic = GetComponent<engine::SkeletonGraphic>();
}

void EquipsVisualsUIComponent::Equip(int slotIndex, const std::string& attachmentName,
                                     std::shared_ptr<const engine::Attachment> attachment) {
  if (!skeletonGraphic) skeletonGraphic = GetComponent<engine::SkeletonGraphic>();
  if (skeletonGraphic)
    dresser_.Equip(skeletonGraphic->player(), slotIndex, attachmentName, std::move(attachment));
}

void EquipsVisualsUIComponent::OptimizeSkin() {
  if (skeletonGraphic) dresser_.OptimizeSkin(skeletonGraphic->player());
}

}  // namespace Tessary::AnimationUtilities
