/*
 * Turns a click or a key press into one spent item use. Both routes end in OnClickBtn: the UI
 * button reaches it through a listener held from enable to disable, and Update calls it when the
 * control goes down. OnClickBtn asks the hero again, lowers the count, redraws it and only then
 * calls onClick, so its listeners read the reduced count.
 */
#include "game/player/ItemSkillBtn.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Controls.h"
#include "game/player/ButtonPressLook.h"
#include "game/player/CharacterBase.h"

namespace Valdrin::Player {

std::string_view ItemSkillBtn::ControlOf(ItemType type) {
  switch (type) {
    case ItemType::health:
      return Controls::kItems[0];
    case ItemType::shield:
      return Controls::kItems[1];
    case ItemType::invisibilityCloak:
      return Controls::kItems[2];
    case ItemType::molotov:
      return Controls::kItems[3];
    case ItemType::freezeBomb:
      return Controls::kItems[4];
    default:
      return {};
  }
}

void ItemSkillBtn::Awake() {
  if (!button) button = GetComponent<engine::Button>();
  if (amountText) amountText->gameObject().SetActive(false);
}

void ItemSkillBtn::OnEnable() {
  if (!button) return;
  button->interactable = true;
  button->onClick.AddListener(engine::UiEvent<>::Listener::Bind(this, &ItemSkillBtn::OnClickBtn));
}

// Undoes OnEnable's listener; without this, switching the button off and on would add a second one
// and a click would spend two uses.
void ItemSkillBtn::OnDisable() {
  if (button)
    button->onClick.RemoveListener(
        engine::UiEvent<>::Listener::Bind(this, &ItemSkillBtn::OnClickBtn));
}

void ItemSkillBtn::Update() {
  // Greyed out while the hero may not use items (in Sergeant Steel's ship, dead).
  if (button) {
    auto* hero = Controller::CharacterBase::instance();
    button->interactable = hero && hero->CanUseItem();
  }
  // A control set on the button wins over its type's own; a type outside the five gives an empty
  // name, and the key check ends there.
  std::string_view name = control.empty() ? ControlOf(itemType) : std::string_view(control);
  if (name.empty() || !world().Get<engine::Input>().GetButtonDown(name)) return;
  // Behind the pause screen the game's clock stands still and so do the items.
  if (world().time().timeScale <= 0) return;
  ShowButtonPress(gameObject());
  OnClickBtn();
}

void ItemSkillBtn::OnClickBtn() {
  auto* hero = Controller::CharacterBase::instance();
  if (!hero || !hero->CanUseItem()) return;
  // Floored at zero: 2 gives 1, 1 gives 0 and 0 stays 0.
  amountItem_ = std::max(0, amountItem_ - 1);
  ShowAmount();
  onClick.Invoke(itemType);
}

void ItemSkillBtn::SetStateAmountText(bool state) {
  if (!amountText) return;
  amountText->gameObject().SetActive(state);
  ShowAmount();
}

void ItemSkillBtn::ShowAmount() {
  if (amountText) amountText->text = fmt::format("x{0}", amountItem_);
}

}  // namespace Valdrin::Player
