/*
 * Turns stick, axis and button input into the values that the per-frame movement code consumes.
 * GetInputMove polls the move direction, while the skill buttons push a SkillType through onClick
 * into RunSkill, which raises flags for dash and jump and starts the hero's own skill directly.
 * WireSkillButtons has to run before clicks can arrive, since it finds or creates the buttons and
 * subscribes the hero to them.
 */
#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Controls.h"
#include "game/player/CharacterBase.h"
#include "game/player/SkillBtn.h"

namespace Valdrin::Player::Controller {

glm::vec2 CharacterBase::ReadJoystick() const {
  // A stick that is found wins outright: the axes are not read even while it rests at zero.
  if (auto* stick = world().Get<engine::UiSystem>().FindJoystick(Controls::kPlayerJoystick))
    return stick->Direction();
  auto& input = world().Get<engine::Input>();
  return {input.GetAxis(Controls::kHorizontal), input.GetAxis(Controls::kVertical)};
}

void CharacterBase::GetInputMove() {
  if (disableControl) return;
  glm::vec2 axes = ReadJoystick();
  inputMove = {std::clamp(axes.x, -1.0f, 1.0f), std::clamp(axes.y, -1.0f, 1.0f)};
}

void CharacterBase::RunSkill(SkillType type) {
  if (disableControl) return;
  switch (type) {
    case SkillType::dash:
      dashInput = true;
      PlaySfx(charDash);
      break;
    case SkillType::skill:
      RunSkill();
      break;
    case SkillType::jump:
      inputJump = true;
      // Read before IsClinging is cleared on the next line, or a jump off a wall would lose its
      // jumpClingSpeed in Step.
      if (IsClinging) isJumpCling = true;
      IsClinging = false;
      break;
  }
}

void CharacterBase::WireSkillButtons() {
  auto find = [&](engine::Ref<SkillBtn>& slot, SkillType type) {
    // A filled slot is kept, so wiring again neither searches nor creates a second button.
    if (slot) return;
    for (SkillBtn* b : world().FindObjectsOfType<SkillBtn>(true))
      if (b->type == type) {
        slot = b;
        return;
      }
    // No on-screen button (a level without its HUD, a test map): a button of the hero's own that
    // listens to the type's Input control, so keyboard and gamepad still work.
    engine::GameObject* o =
        world().CreateObject(std::string("SkillBtn ") + std::string(EnumName(type)), &gameObject());
    SkillBtn* own = o->AddComponent<SkillBtn>();
    own->type = type;
    own->cumulative = SkillBtn::DefaultCumulative(type);
    slot = own;
  };
  find(skillBtn1, SkillType::dash);
  find(skillBtn2, SkillType::skill);
  find(skillJump, SkillType::jump);
  using Handler = engine::Multicast<SkillType>::Handler;
  // The cast picks the overload that takes a SkillType, as RunSkill also exists without
  // parameters.
  Handler handler = Handler::Bind(
      this, static_cast<void (CharacterBase::*)(SkillType)>(&CharacterBase::RunSkill));
  for (SkillBtn* b : {skillBtn1.Get(), skillBtn2.Get(), skillJump.Get()})
    if (b && !b->onClick.Contains(handler)) b->onClick.Add(handler);
}

}  // namespace Valdrin::Player::Controller
