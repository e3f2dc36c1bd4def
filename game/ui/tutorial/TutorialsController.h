#pragma once

#include <any>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/MapAndUiEnums.h"

namespace engine {
class Component;
}

namespace Valdrin::Tutorials::PlayerControl {

class TutorialStep;
class TutorialsView;

// The first level's control tutorial: moving on the first frame, jumping at the jump trigger,
// shooting and then the skill at the shoot-and-skill trigger. One step shows at a time: a step
// started while another shows replaces it. Completing the jump step saves the tutorial as seen,
// so later plays skip every step.
class TutorialsController : public engine::Behaviour {
 public:
  engine::Ref<TutorialsView> tutorialsView;
  std::vector<engine::Ref<TutorialStep>> tutorialSteps;
  bool isShooted = false;
  bool isJumped = false;

  // Shows the first step of that type; logs "No step tutorial!" when there is none.
  void StartTutorials(StepTutorialPlayerControlType stepType,
                      void (TutorialsController::*onComplete)(StepTutorialPlayerControlType));
  // The step showing now, or null.
  TutorialStep* CurrentStep() const { return current_.Get(); }

  void OnJoystickTTComplete(StepTutorialPlayerControlType);
  void OnShootTTComplete(StepTutorialPlayerControlType);
  void OnDashTTComplete(StepTutorialPlayerControlType);
  void OnSkillTTComplete(StepTutorialPlayerControlType);
  void OnJumpTTComplete(StepTutorialPlayerControlType);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnJumpTutorial(engine::Component* sender, const std::any& param);
  void OnShootAndSkillTutorial(engine::Component* sender, const std::any& param);
  bool Seen() const;
  void EndTutorials();
  void Listen(bool on);

  engine::Ref<TutorialStep> current_;
  bool listening_ = false;
};

}  // namespace Valdrin::Tutorials::PlayerControl
