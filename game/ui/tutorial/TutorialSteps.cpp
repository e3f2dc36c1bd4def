#include "game/ui/tutorial/TutorialSteps.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputPrompts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Controls.h"
#include "game/player/CharacterBase.h"
#include "game/player/InputShoot.h"
#include "game/player/SkillBtn.h"
#include "game/ui/tutorial/TutorialsView.h"

namespace Valdrin::Tutorials::PlayerControl {

using Player::Controller::CharacterBase;

void TutorialStep::Cancel() {
  onComplete_ = nullptr;
}

void TutorialStep::OnCompleted() {
  // Taken first: the callback may show another step, this one included.
  OnComplete action = std::move(onComplete_);
  onComplete_ = nullptr;
  if (action) action(stepType);
}

// ---- MoveStep

void MoveStep::ShowStepInstructions(OnComplete onComplete) {
  TutorialStep::ShowStepInstructions(std::move(onComplete));
  canCheck_ = false;
  // At the end of the frame, once the HUD has laid out the joystick it points at.
  StartRoutine(ShowAtEndOfFrame());
}

engine::Routine MoveStep::ShowAtEndOfFrame() {
  co_await engine::EndOfFrame{};
  if (!IsShowing() || !tutorialsView) co_return;
  engine::Joystick* stick = world().Get<engine::UiSystem>().FindJoystick(Controls::kPlayerJoystick);
  engine::GameObject* control = stick ? &stick->gameObject() : nullptr;
  bool touch = tutorialsView->TouchFormFor(control);
  if (touch)
    tutorialsView->PointAt(*control->GetComponent<engine::UiRect>());
  else
    tutorialsView->PointAtKey(world().Get<engine::InputPrompts>().LabelOf(Controls::kHorizontal));
  tutorialsView->DisplayTutorials(0, stepType, touch);
  canCheck_ = true;
}

void MoveStep::Update() {
  if (canCheck_) IsStepCompleted();
}

bool MoveStep::IsStepCompleted() {
  CharacterBase* hero = CharacterBase::instance();
  if (!hero || hero->disableControl || hero->velocity.x == 0) return false;
  canCheck_ = false;
  if (tutorialsView) tutorialsView->EndTutorials();
  OnCompleted();
  return true;
}

void MoveStep::Cancel() {
  canCheck_ = false;
  TutorialStep::Cancel();
}

// ---- ButtonStep

int ButtonStep::PanelIndexOf(StepTutorialPlayerControlType type) {
  switch (type) {
    case StepTutorialPlayerControlType::skill:
      return 2;
    case StepTutorialPlayerControlType::dash:
      return 1;
    case StepTutorialPlayerControlType::jump:
      return 3;
    default:
      return 5;
  }
}

SkillType ButtonStep::ButtonType() const {
  switch (stepType) {
    case StepTutorialPlayerControlType::jump:
      return SkillType::jump;
    case StepTutorialPlayerControlType::dash:
      return SkillType::dash;
    default:
      return SkillType::skill;
  }
}

Player::SkillBtn* ButtonStep::ScreenButton() const {
  for (Player::SkillBtn* b : world().FindObjectsOfType<Player::SkillBtn>(false))
    if (b->type == ButtonType() && b->gameObject().GetComponent<engine::UiRect>()) return b;
  return nullptr;
}

void ButtonStep::ShowStepInstructions(OnComplete onComplete) {
  TutorialStep::ShowStepInstructions(std::move(onComplete));
  isComplete_ = false;
  Listen(true);
  if (!tutorialsView) return;
  if (!skillButton) skillButton = tutorialsView->stepButton;
  tutorialsView->buttonStep = this;
  Player::SkillBtn* screen = ScreenButton();
  bool touch = tutorialsView->TouchFormFor(screen ? &screen->gameObject() : nullptr);
  if (skillButton) {
    skillButton->gameObject().SetActive(touch);
    // Over the real button, so the press lands on the tutorial's first.
    if (touch)
      if (auto* rect = skillButton->gameObject().GetComponent<engine::UiRect>()) {
        glm::vec2 min, max;
        screen->gameObject().GetComponent<engine::UiRect>()->CanvasRect(min, max);
        rect->anchoredPosition = (min + max) * 0.5f;
        rect->sizeDelta = max - min;
      }
  }
  if (touch)
    tutorialsView->PointAt(*screen->gameObject().GetComponent<engine::UiRect>());
  else
    tutorialsView->PointAtKey(
        world().Get<engine::InputPrompts>().LabelOf(Player::SkillBtn::ControlOf(ButtonType())));
  tutorialsView->DisplayTutorials(PanelIndexOf(stepType), stepType, touch);
}

void ButtonStep::OnButtonUsed() {
  if (!IsShowing()) return;
  // While the sentence is typed the press neither acts nor counts.
  if (tutorialsView && !tutorialsView->IsClickable()) return;
  isComplete_ = true;
  if (stepType == StepTutorialPlayerControlType::reload) {
    IsStepCompleted();
    return;
  }
  // The hero's own button acts, and its press completes the step (OnHeroButton).
  if (!heroButtons_.empty() && heroButtons_.front()) heroButtons_.front()->OnClickBtn();
  if (IsShowing()) isComplete_ = false;
}

void ButtonStep::OnHeroButton(SkillType type) {
  if (type != ButtonType() || !IsShowing()) return;
  if (tutorialsView && !tutorialsView->IsClickable()) return;
  isComplete_ = true;
  IsStepCompleted();
}

bool ButtonStep::IsStepCompleted() {
  if (!isComplete_ || !IsShowing()) return false;
  if (tutorialsView && !tutorialsView->IsClickable()) return false;
  Listen(false);
  if (skillButton) skillButton->gameObject().SetActive(false);
  OnCompleted();
  return true;
}

void ButtonStep::Cancel() {
  Listen(false);
  if (skillButton) skillButton->gameObject().SetActive(false);
  TutorialStep::Cancel();
}

void ButtonStep::Listen(bool on) {
  using Handler = engine::Multicast<SkillType>::Handler;
  Handler handler = Handler::Bind(this, &ButtonStep::OnHeroButton);
  for (auto& b : heroButtons_)
    if (b) b->onClick.Remove(handler);
  heroButtons_.clear();
  if (!on) return;
  // Every button of that type: the HUD's and the one the hero keeps for its keys.
  Player::SkillBtn* screen = ScreenButton();
  if (screen) heroButtons_.emplace_back(screen);
  for (Player::SkillBtn* b : world().FindObjectsOfType<Player::SkillBtn>(true))
    if (b->type == ButtonType() && b != screen) heroButtons_.emplace_back(b);
  for (auto& b : heroButtons_) b->onClick.Add(handler);
}

// ---- ShootStep

void ShootStep::ShowStepInstructions(OnComplete onComplete) {
  TutorialStep::ShowStepInstructions(std::move(onComplete));
  isShooted_ = false;
  held_ = false;
  Listen(true);
  if (!tutorialsView) return;
  engine::GameObject* fire = inputShoot_ ? &inputShoot_->gameObject() : nullptr;
  bool touch = tutorialsView->TouchFormFor(fire);
  if (touch)
    tutorialsView->PointAt(*fire->GetComponent<engine::UiRect>());
  else
    tutorialsView->PointAtKey(world().Get<engine::InputPrompts>().LabelOf(Controls::kFire));
  tutorialsView->DisplayTutorials(4, stepType, touch);
}

void ShootStep::OnHold(bool held) {
  // Fire pressed while the hero cannot shoot (dead under the revive offer, walked by a gate) is
  // no shot: it must not teach the step away.
  CharacterBase* hero = CharacterBase::instance();
  if (held && hero && (!hero->Alive() || hero->disableControl)) return;
  if (held) held_ = true;
  if (!held && held_) isShooted_ = true;
}

void ShootStep::Update() {
  if (isShooted_ && IsShowing() && tutorialsView && tutorialsView->IsClickable()) IsStepCompleted();
}

bool ShootStep::IsStepCompleted() {
  if (!isShooted_ || !IsShowing()) return false;
  Listen(false);
  // Reported once: the skill step this leads to must not be restarted by the next frame.
  isShooted_ = false;
  OnCompleted();
  return true;
}

void ShootStep::Cancel() {
  Listen(false);
  TutorialStep::Cancel();
}

void ShootStep::Listen(bool on) {
  using Handler = engine::Multicast<bool>::Handler;
  Handler handler = Handler::Bind(this, &ShootStep::OnHold);
  if (inputShoot_) inputShoot_->onHold.Remove(handler);
  inputShoot_ = nullptr;
  if (!on) return;
  // The HUD's fire button when there is one on screen, else the one the hero keeps for its keys.
  Player::InputShoot* best = nullptr;
  for (Player::InputShoot* s : world().FindObjectsOfType<Player::InputShoot>(false))
    if (!best || s->gameObject().GetComponent<engine::UiRect>()) best = s;
  inputShoot_ = best;
  if (!inputShoot_) return;
  inputShoot_->onHold.Add(handler);
  // Fire already held when the step shows: letting go of it counts.
  if (inputShoot_->Held()) held_ = true;
}

}  // namespace Valdrin::Tutorials::PlayerControl
