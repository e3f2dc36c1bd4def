/*
 * Leads the player through a list of highlighted buttons, one at a time. Enabling hides the
 * buttons, lays them over their targets and starts the first step; StartStepTutorial fades the
 * panel out and in, EnableStepIndex reveals the button, and its click starts the next round.
 * currentIndex carries the position between rounds, and shown_ names the button that Update keeps
 * focused. Running past the last step leads to the closing line and the delayed completion action.
 */
#include "game/ui/menus/TutorialUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"

namespace Valdrin::UI {

void TutorialUI::Show(std::function<void()> onComplete) {
  InitTutorial(std::move(onComplete));
  // Enabling starts it from its first step.
  if (gameObject().activeSelf()) gameObject().SetActive(false);
  gameObject().SetActive(true);
}

void TutorialUI::Hide() {
  gameObject().SetActive(false);
}

bool TutorialUI::IsShown() const {
  return gameObject().activeSelf();
}

void TutorialUI::OnEnable() {
  for (auto& step : listBtnStep)
    if (step.btnStep) step.btnStep->gameObject().SetActive(false);
  SetPos();
  Listen(true);
  currentIndex = 0;
  StartStepTutorial();
}

void TutorialUI::OnDisable() {
  // Ends the wait in CompleteLater too, so an overlay hidden during the closing line does not run
  // its completion action.
  StopAllRoutines();
  // Without this, a fade still running could reveal a step on an overlay already hidden.
  if (panel) world().Get<engine::Tweens>().Kill(*panel);
  Listen(false);
}

void TutorialUI::Listen(bool on) {
  for (auto& step : listBtnStep) {
    if (!step.btnStep) continue;
    auto& click = step.btnStep->onClick;
    auto listener = decltype(step.btnStep->onClick)::Listener::Bind(this, &TutorialUI::OnClickBtn);
    // Removed even when adding, so a repeated call cannot register the click twice.
    click.RemoveListener(listener);
    if (on) click.AddListener(listener);
  }
}

void TutorialUI::StartStepTutorial() {
  // Nothing is highlighted during the fades, so Update leaves the focus alone.
  shown_ = nullptr;
  if (finger) finger->gameObject().SetActive(false);
  if (!panel) {
    EnableStepIndex(currentIndex);
    return;
  }
  auto& tweens = world().Get<engine::Tweens>();
  tweens.Kill(*panel);
  engine::Ref<TutorialUI> self = this;
  // The callbacks use the index as it was when the fade began. The two fades take 0.5 s each, so
  // the button appears after about a second.
  int index = currentIndex;
  // On real time: the overlay also plays while the game's time stands still.
  tweens.Fade(*panel, 0, kFadeSeconds).SetUnscaled().OnComplete([self, index] {
    if (!self || !self->panel) return;
    self->world()
        .Get<engine::Tweens>()
        .Fade(*self->panel, kPanelAlpha, kFadeSeconds)
        .SetUnscaled()
        .OnComplete([self, index] {
          if (self) self->EnableStepIndex(index);
        });
  });
}

void TutorialUI::EnableStepIndex(int index) {
  // Moves on before the step is shown, while index still names this step. With 3 steps, index 2
  // raises currentIndex to 3 and shows the last one; the next round, index 3, raises it to 4, ends
  // the tutorial and leaves at the range check below.
  currentIndex += 1;
  if (currentIndex > static_cast<int>(listBtnStep.size())) {
    currentIndex = 0;
    EndTutorial();
  }
  // Placed again just before showing, in case the target has moved since the overlay opened.
  SetPos();
  if (index < 0 || index >= static_cast<int>(listBtnStep.size())) return;
  BtnToFinger& step = listBtnStep[static_cast<size_t>(index)];
  if (step.btnStep) {
    step.btnStep->gameObject().SetActive(true);
    shown_ = step.btnStep;
    if (finger)
      if (auto* rect = step.btnStep->gameObject().GetComponent<engine::UiRect>()) {
        finger->gameObject().SetActive(true);
        glm::vec2 min, max;
        rect->CanvasRect(min, max);
        // Centred across the button and 10 units up from min.y: a rectangle from (100, 50) to
        // (300, 120) puts the finger at (200, 60).
        finger->anchoredPosition = {(min.x + max.x) * 0.5f, min.y + 10};
      }
  }
  if (dialogTxt) dialogTxt->text = step.dialog;
}

void TutorialUI::Update() {
  if (!shown_ || !shown_->gameObject().activeInHierarchy()) return;
  GameManager* game = GameManager::Existing();
  // A popup on top needs the focus for its own buttons, so it is not pulled back here.
  if (game && game->uiManager && game->uiManager->AnyPopUpOpen()) return;
  auto& ui = world().Get<engine::UiSystem>();
  if (ui.Focused() != shown_.Get()) ui.SetFocus(shown_.Get());
}

void TutorialUI::OnClickBtn() {
  // Cleared before the early return, so Update cannot refocus a button that has already been
  // pressed.
  shown_ = nullptr;
  // The step's own action may have left the menu (and this overlay with it).
  if (!gameObject().activeInHierarchy()) return;
  for (auto& step : listBtnStep)
    if (step.btnStep) step.btnStep->gameObject().SetActive(false);
  SetPos();
  StartStepTutorial();
}

void TutorialUI::EndTutorial() {
  if (dialogTxt) dialogTxt->text = dialogEnd;
  if (finger) finger->gameObject().SetActive(false);
  StartRoutine(CompleteLater());
}

engine::Routine TutorialUI::CompleteLater() {
  co_await engine::Wait{kEndSeconds};
  if (onComplete_) onComplete_();
}

void TutorialUI::SetPos() {
  for (auto& step : listBtnStep) {
    if (!step.btnStep || !step.btnPos) continue;
    auto* rect = step.btnStep->gameObject().GetComponent<engine::UiRect>();
    if (!rect) continue;
    glm::vec2 min, max;
    step.btnPos->CanvasRect(min, max);
    // The centre of the target's canvas rectangle: (100, 50) to (300, 120) gives (200, 85). Steps
    // lacking a button, a target or a UiRect keep their place.
    rect->anchoredPosition = (min + max) * 0.5f;
  }
}

}  // namespace Valdrin::UI
