#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/SkeletonData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/animation/EquipsVisualsComponent.h"

namespace Tessary::AnimationUtilities {

// Puts equipment (the hero's gun) on a skeleton at run time: the attachment is a copy of an
// authored template attachment that shows the equipment's sprite.
class EquipSystem : public engine::Behaviour {
 public:
  enum class EquipType { Gun = 0 };

  // Where equipment of a type goes, and which authored attachment gives its place in the slot.
  struct EquipHook {
    EquipType type = EquipType::Gun;
    std::string slot;
    std::string templateSkin;
    std::string templateAttachment;
  };

  // The equipment record: `sprite` is a sprite id (the gun records' equipAsset), also the
  // gun's picture in the gun menu.
  struct EquipAsset {
    EquipType equipType = EquipType::Gun;
    std::string sprite;
    std::string description;
  };

  std::shared_ptr<const engine::SkeletonData> skeletonData;
  std::vector<EquipHook> equippables;
  engine::Ref<EquipsVisualsComponent> target;
  engine::Ref<EquipsVisualsUIComponent> targetUI;

  // Both return quietly (after a warning) when no hook, slot or template fits the asset.
  void Equip(const EquipAsset& asset);
  void EquipUI(const EquipAsset& asset);
  void Done();

  // Built once per asset and kept; entries are never removed.
  std::shared_ptr<const engine::Attachment> GenerateAttachmentFromEquipAsset(
      const EquipAsset& asset, int slotIndex, const std::string& templateSkin,
      const std::string& templateAttachment);
  size_t CachedAttachmentCount() const { return cachedAttachments_.size(); }

 private:
  // Finds the hook, slot and attachment for an asset; false when something is missing.
  bool Prepare(const EquipAsset& asset, const EquipHook*& hook, int& slot,
               std::shared_ptr<const engine::Attachment>& attachment);

  std::map<std::pair<EquipType, std::string>, std::shared_ptr<const engine::Attachment>>
      cachedAttachments_;
};

}  // namespace Tessary::AnimationUtilities
