#include "game/player/SkillBtn.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/Controls.h"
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

void SkillBtn::OnPointerDown(const engine::PointerEvent&) {
  Press();
}

void SkillBtn::OnClickBtn() {
  Press();
}

void SkillBtn::Update() {
  std::string_view name = control.empty() ? ControlOf(type) : std::string_view(control);
  if (world().Get<engine::Input>().GetButtonDown(name)) Press();
}

void SkillBtn::Press() {
  if (auto* hero = Controller::CharacterBase::instance()) {
    if (hero->disableControl) return;
    if (type == SkillType::skill && hero->IsClinging) return;
  }
  onClick.Invoke(type);
}

}  // namespace Valdrin::Player
