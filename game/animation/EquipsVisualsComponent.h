#pragma once

#include <memory>
#include <string>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tessary::AnimationUtilities {

// Shows equipment on a skeleton through a run-time skin "Equips": a copy of the template skin
// plus the equipment's attachment. Each Equip starts from a fresh copy, so only the latest piece
// of equipment shows. Shared by the world and UI variants.
class EquipsDresser {
 public:
  std::string templateSkinName;
  std::shared_ptr<engine::Skin> equipsSkin;
  std::shared_ptr<engine::Skin> collectedSkin;

  void Equip(engine::SkeletonPlayer& player, int slotIndex, const std::string& attachmentName,
             std::shared_ptr<const engine::Attachment> attachment);
  // Merges the default skin and "Equips" into one skin worn by the skeleton. Our attachments are
  // shapes and sprites by id, so there is no texture to repack; only the skins are collected.
  void OptimizeSkin(engine::SkeletonPlayer& player);

 private:
  static void Refresh(engine::SkeletonPlayer& player);
};

// Dresses an in-level skeleton (the hero's gun).
class EquipsVisualsComponent : public engine::Behaviour {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  std::string& templateSkinName() { return dresser_.templateSkinName; }
  const std::shared_ptr<engine::Skin>& equipsSkin() const { return dresser_.equipsSkin; }

  void Equip(int slotIndex, const std::string& attachmentName,
             std::shared_ptr<const engine::Attachment> attachment);
  void OptimizeSkin();

 private:
  EquipsDresser dresser_;
};

// The same for a skeleton drawn in the user interface.
class EquipsVisualsUIComponent : public engine::Behaviour {
 public:
  engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
  std::string& templateSkinName() { return dresser_.templateSkinName; }
  const std::shared_ptr<engine::Skin>& equipsSkin() const { return dresser_.equipsSkin; }

  void Equip(int slotIndex, const std::string& attachmentName,
             std::shared_ptr<const engine::Attachment> attachment);
  void OptimizeSkin();

 protected:
  void OnEnable() override;

 private:
  EquipsDresser dresser_;
};

}  // namespace Tessary::AnimationUtilities
