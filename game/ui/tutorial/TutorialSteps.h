#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/HeroEnums.h"
#include "game/config/MapAndUiEnums.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Valdrin::Player {
class InputShoot;
class SkillBtn;
}  // namespace Valdrin::Player

namespace Valdrin::Tutorials::PlayerControl {

class TutorialsView;

// One step of the first level's tutorial: it shows its instructions, waits until the player has
// used the control and then reports its type, exactly once per showing.
class TutorialStep : public engine::Behaviour {
 public:
  using OnComplete = std::function<void(StepTutorialPlayerControlType)>;

  StepTutorialPlayerControlType stepType = StepTutorialPlayerControlType::joystick;
  engine::Ref<TutorialsView> tutorialsView;

  virtual bool IsStepCompleted() = 0;
  virtual void ShowStepInstructions(OnComplete onComplete) { onComplete_ = std::move(onComplete); }
  // Takes the step off the screen without reporting (another step replaced it).
  virtual void Cancel();
  // Reports the step once; later calls do nothing until it is shown again.
  void OnCompleted();
  bool IsShowing() const { return static_cast<bool>(onComplete_); }

 protected:
  void OnDestroy() override { Cancel(); }

 private:
  OnComplete onComplete_;
};

// Run with the joystick (or the movement keys, the stick): done once the hero moves under the
// player's control. A walk the game does for the hero (a gate) does not count.
class MoveStep : public TutorialStep {
 public:
  bool IsStepCompleted() override;
  void ShowStepInstructions(OnComplete onComplete) override;
  void Cancel() override;

 protected:
  void Update() override;

 private:
  engine::Routine ShowAtEndOfFrame();
  bool canCheck_ = false;
};

// A press of one of the hero's action buttons (skill, jump, dash). On touch the step's own button
// lies over the real one and passes the press on once the sentence is typed; with keys the
// press of the bound key is what counts. Presses while the sentence is still being typed do not.
class ButtonStep : public TutorialStep {
 public:
  // The tutorial's button laid over the real one on touch screens.
  engine::Ref<engine::Button> skillButton;

  bool IsStepCompleted() override;
  void ShowStepInstructions(OnComplete onComplete) override;
  void Cancel() override;
  // Bound to skillButton's click.
  void OnButtonUsed();
  static int PanelIndexOf(StepTutorialPlayerControlType type);

 private:
  void OnHeroButton(SkillType type);
  void Listen(bool on);
  SkillType ButtonType() const;
  Player::SkillBtn* ScreenButton() const;

  bool isComplete_ = false;
  std::vector<engine::Ref<Player::SkillBtn>> heroButtons_;
};

// Hold fire and let go: done once a shot was held and released and the sentence is typed.
class ShootStep : public TutorialStep {
 public:
  bool IsStepCompleted() override;
  void ShowStepInstructions(OnComplete onComplete) override;
  void Cancel() override;

 protected:
  void Update() override;

 private:
  void OnHold(bool held);
  void Listen(bool on);

  engine::Ref<Player::InputShoot> inputShoot_;
  bool held_ = false;
  bool isShooted_ = false;
};

}  // namespace Valdrin::Tutorials::PlayerControl
