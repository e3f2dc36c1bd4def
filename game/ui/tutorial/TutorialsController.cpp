/*
 * Runs the control tutorial as a chain of callbacks. Start shows the joystick step, while two
 * level events start the jump step and the shoot step. A finished step calls the member function
 * it was started with, which either starts the next step or clears the view. current_ stays set
 * after a step has finished, so IsShowing is what tells whether it still runs.
 */
#include "game/ui/tutorial/TutorialsController.h"

#include "engine/core/World.h"
#include "game/config/EnumNames.h"
#include "game/core/GameManager.h"
#include "game/data/DataManager.h"
#include "game/level/LevelEvents.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/tutorial/TutorialSteps.h"
#include "game/ui/tutorial/TutorialsView.h"

namespace Valdrin::Tutorials::PlayerControl {

using Tessary::DesignPatterns::Observers::EventCallback;
using Type = StepTutorialPlayerControlType;

void TutorialsController::OnEnable() {
  Listen(true);
}

void TutorialsController::OnDisable() {
  Listen(false);
}

void TutorialsController::OnDestroy() {
  // The view outlives the level scene (it belongs to the HUD): leave nothing of it on screen.
  if (current_) current_->Cancel();
  EndTutorials();
}

void TutorialsController::Listen(bool on) {
  auto* bus = Maps::LevelEvents(world());
  // The flag keeps a repeated call from registering twice. Without a bus it stays unchanged, so a
  // later call can still register.
  if (!bus || listening_ == on) return;
  listening_ = on;
  EventCallback jump = EventCallback::Bind(this, &TutorialsController::OnJumpTutorial);
  EventCallback shoot = EventCallback::Bind(this, &TutorialsController::OnShootAndSkillTutorial);
  if (on) {
    bus->RegisterListener(EventID::jumpTutorialTrigger, jump);
    bus->RegisterListener(EventID::shootAndSkillTutorialTrigger, shoot);
  } else {
    bus->RemoveListener(EventID::jumpTutorialTrigger, jump);
    bus->RemoveListener(EventID::shootAndSkillTutorialTrigger, shoot);
  }
}

void TutorialsController::Start() {
  if (Seen()) return;
  StartTutorials(Type::joystick, &TutorialsController::OnJoystickTTComplete);
}

bool TutorialsController::Seen() const {
  // Without a data manager the tutorial counts as not seen and is shown.
  Tessary::Data::DataManager* data = GameManager::ExistingData();
  return data && data->HasShowTutorialGamePlay();
}

void TutorialsController::StartTutorials(Type stepType,
                                         void (TutorialsController::*onComplete)(Type)) {
  TutorialStep* step = nullptr;
  for (auto& s : tutorialSteps)
    if (s && s->stepType == stepType) {
      step = s.Get();
      break;
    }
  // Returns before current_ is touched, so a step already on screen carries on.
  if (!step) {
    world().log().Error("No step tutorial!");
    return;
  }
  // The old step goes first: cancelling a button step hides its skillButton, which the next button
  // step may share and switch on again. A step shown anew is not cancelled, as showing it replaces
  // its callback.
  if (current_ && current_.Get() != step) current_->Cancel();
  current_ = step;
  world().log().Info("Tutorial step {}", EnumName(stepType));
  // The step keeps this callback, so it holds the controller through a Ref and tests it before
  // use.
  engine::Ref<TutorialsController> self = this;
  step->ShowStepInstructions([self, onComplete](Type type) {
    if (!self) return;
    self->world().log().Info("Tutorial step {} done", EnumName(type));
    (self.Get()->*onComplete)(type);
  });
}

void TutorialsController::OnJumpTutorial(engine::Component*, const std::any&) {
  // isJumped also stops a repeat when there was no data manager to save the seen mark in.
  if (Seen() || isJumped) return;
  StartTutorials(Type::jump, &TutorialsController::OnJumpTTComplete);
}

void TutorialsController::OnShootAndSkillTutorial(engine::Component*, const std::any&) {
  if (Seen() || isShooted) return;
  // Walking through the trigger again while its steps run does not start them over.
  if (current_ && current_->IsShowing() &&
      (current_->stepType == Type::shoot || current_->stepType == Type::skill))
    return;
  StartTutorials(Type::shoot, &TutorialsController::OnShootTTComplete);
}

void TutorialsController::OnJoystickTTComplete(Type) {
  EndTutorials();
}

void TutorialsController::OnShootTTComplete(Type) {
  // The panel is not closed in between; the skill step puts its own sentence and illustration into
  // it.
  StartTutorials(Type::skill, &TutorialsController::OnSkillTTComplete);
}

void TutorialsController::OnDashTTComplete(Type) {
  StartTutorials(Type::skill, &TutorialsController::OnSkillTTComplete);
}

void TutorialsController::OnSkillTTComplete(Type) {
  // Set after the skill step, not after the shot: if another step replaces the pair halfway, the
  // trigger starts it again from shooting.
  isShooted = true;
  EndTutorials();
}

void TutorialsController::OnJumpTTComplete(Type) {
  isJumped = true;
  EndTutorials();
  if (Tessary::Data::DataManager* data = GameManager::ExistingData())
    data->HasShowTutorialGamePlay(true);
  ThirdPartySDK::AnalyticsEvents::AfTutorialCompletion(world(), 1);
}

void TutorialsController::EndTutorials() {
  if (tutorialsView) tutorialsView->EndTutorials();
}

}  // namespace Valdrin::Tutorials::PlayerControl
