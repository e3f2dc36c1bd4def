#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "game/config/HeroEnums.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Valdrin::Player {

// One of the hero's three action buttons (dash, skill, jump). A press is a pointer going down on
// the button or its Input control (Controls.h) going down; it calls onClick with the button's
// type. A burst of presses is allowed (`cumulative` + 1 within `timeReloadCumulative` seconds),
// then the button cools down for its cooldown length: the hero's SkillCoolDown for the skill, 5 s
// for the dash, none for the jump. The hero wires onClick to RunSkill at its start.
class SkillBtn : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  static constexpr float kDashCoolDown = 5;

  SkillType type = SkillType::dash;
  // The Input button that presses it as well; empty: the control named after its type.
  std::string control;
  // The radial fill shown over the button while it cools down (optional).
  engine::Ref<engine::Image> imageFill;
  // Whole seconds of cooldown left, shown over the fill (optional).
  engine::Ref<engine::Text> cooldownText;
  int cumulative = 2;
  float timeReloadCumulative = 2;
  int countCumulative = 2;
  // The button on the same object, found on creation (optional: keys still press it).
  engine::Ref<engine::Button> button;
  bool cooldownDoing = false;
  float countTime = 0;
  engine::Multicast<SkillType> onClick;

  // Dropped while cooling down, while the game is paused, while the hero's control is disabled,
  // and for the skill while the hero clings to a wall.
  void OnPointerDown(const engine::PointerEvent& event) override;
  // A click binding: starts the cooldown at once (unless already cooling down).
  void OnClickBtn();
  float GetCoolDown() const;

  static std::string_view ControlOf(SkillType type);
  // The skill cools down from its first press (no burst: one skill at a time); dash and jump
  // allow a burst of three.
  static int DefaultCumulative(SkillType type) { return type == SkillType::skill ? 0 : 2; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Press();
  void StartCoolDown();
  void ShowCoolDown(bool shown);
  void SetInteractable(bool value);
};

}  // namespace Valdrin::Player
