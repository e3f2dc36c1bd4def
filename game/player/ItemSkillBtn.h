#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "game/config/HeroEnums.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Valdrin::Player {

// One of the five item buttons. Shown while the hero holds its item, hidden when it has no uses
// left, greyed out while the hero may not use items. A click (or its Input control,
// Controls::kItems) spends one use and calls onClick with the item type; the hero wires onClick
// to RunActiveItemSkill at its start.
class ItemSkillBtn : public engine::Behaviour {
 public:
  ItemType itemType = ItemType::health;
  // "x2" for a bomb's two throws; hidden for the one-use items.
  engine::Ref<engine::Text> amountText;
  // The button on the same object, found on creation (optional: keys still press it).
  engine::Ref<engine::Button> button;
  // Empty: the control of its item type.
  std::string control;
  engine::Multicast<ItemType> onClick;

  int AmountItem() const { return amountItem_; }
  void AmountItem(int value) { amountItem_ = value; }

  // Nothing without a hero or while the hero may not use items (dead, in Sergeant Steel's ship).
  void OnClickBtn();
  void SetStateAmountText(bool state);

  // The Input control of a carried item type; empty for the others.
  static std::string_view ControlOf(ItemType type);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowAmount();

  int amountItem_ = 1;
};

}  // namespace Valdrin::Player
