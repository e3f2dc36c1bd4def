#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/ui/PointerEvents.h"
#include "game/config/HeroEnums.h"

namespace Valdrin::Player {

// One of the hero's three action buttons (dash, skill, jump). A press is a pointer going down on
// the button or its Input control (Controls.h) going down; it calls onClick with the button's
// type. The hero wires onClick to RunSkill at its start.
class SkillBtn : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  SkillType type = SkillType::dash;
  // The Input button that presses it as well; empty: the control named after its type.
  std::string control;
  engine::Multicast<SkillType> onClick;

  // Presses on the hero's behalf are dropped while its control is disabled, and the skill button
  // while it clings to a wall.
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnClickBtn();

  static std::string_view ControlOf(SkillType type);

 protected:
  void Update() override;

 private:
  void Press();
};

}  // namespace Valdrin::Player
