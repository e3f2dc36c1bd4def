#include "game/player/SkillBtn.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Controls.h"
#include "game/core/Extentions.h"
#include "game/player/ButtonPressLook.h"
#include "game/player/CharacterBase.h"

namespace Valdrin::Player {

std::string_view SkillBtn::ControlOf(SkillType type) {
  switch (type) {
    case SkillType::dash:
      return Controls::kDash;
    case SkillType::skill:
      return Controls::kSkill;
    case SkillType::jump:
      return Controls::kJump;
  }
  return {};
}

float SkillBtn::GetCoolDown() const {
  switch (type) {
    case SkillType::skill:
      // Read anew each time, so a cooldown booster applies to the cooldown already running.
      if (auto* hero = Controller::CharacterBase::instance()) return hero->SkillCoolDown;
      return 0;
    case SkillType::dash:
      return kDashCoolDown;
    case SkillType::jump:
      return 0;
  }
  return 0;
}

void SkillBtn::Awake() {
  if (!button) button = GetComponent<engine::Button>();
}

void SkillBtn::OnEnable() {
  SetInteractable(!cooldownDoing);
  ShowCoolDown(cooldownDoing);
  countCumulative = cumulative;
}

void SkillBtn::Start() {
  countTime = GetCoolDown();
  // The allowance as authored, also when the button was enabled before it was set.
  countCumulative = cumulative;
}

void SkillBtn::OnPointerDown(const engine::PointerEvent&) {
  Press();
}

void SkillBtn::OnClickBtn() {
  if (cooldownDoing) return;
  onClick.Invoke(type);
  StartCoolDown();
}

void SkillBtn::LateUpdate() {
  // After every Update, so a key press reaches the hero on its next step wherever this button
  // sits in the frame's order (on the screen, or the hero's own).
  std::string_view name = control.empty() ? ControlOf(type) : std::string_view(control);
  if (!world().Get<engine::Input>().GetButtonDown(name)) return;
  ShowButtonPress(gameObject());
  Press();
}

void SkillBtn::Update() {
  if (!cooldownDoing) return;
  float length = GetCoolDown();
  countTime -= world().time().DeltaTime();
  if (countTime < 0) {
    countTime = length;
    cooldownDoing = false;
    SetInteractable(true);
    ShowCoolDown(false);
    return;
  }
  if (imageFill) imageFill->fillAmount = length > 0 ? countTime / length : 0;
  if (cooldownText) cooldownText->text = std::to_string(static_cast<int>(std::ceil(countTime)));
}

void SkillBtn::Press() {
  if (cooldownDoing) return;
  // The pause screen stops the game's clock; a key must not act behind it.
  if (world().time().timeScale <= 0) return;
  if (auto* hero = Controller::CharacterBase::instance()) {
    if (hero->disableControl) return;
    if (type == SkillType::skill && hero->IsClinging) return;
  }
  onClick.Invoke(type);
  if (--countCumulative < 0) {
    StartCoolDown();
    return;
  }
  Tessary::Utilities::Extentions::StartDelayAction(this, timeReloadCumulative,
                                                   [this] { countCumulative = cumulative; });
}

void SkillBtn::StartCoolDown() {
  countCumulative = 0;
  countTime = GetCoolDown();
  cooldownDoing = true;
  SetInteractable(false);
  ShowCoolDown(true);
  if (imageFill) imageFill->fillAmount = 1;
}

void SkillBtn::ShowCoolDown(bool shown) {
  if (imageFill) imageFill->gameObject().SetActive(shown);
  if (cooldownText) {
    cooldownText->gameObject().SetActive(shown && type != SkillType::jump);
    if (shown) cooldownText->text = std::to_string(static_cast<int>(std::ceil(countTime)));
  }
}

void SkillBtn::SetInteractable(bool value) {
  if (button) button->interactable = value;
}

}  // namespace Valdrin::Player
