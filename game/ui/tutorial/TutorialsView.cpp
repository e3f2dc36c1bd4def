/*
 * Shows one tutorial sentence at a time and types it out in a routine, with a finger and a key cap
 * as pointers. A step first places the finger with PointAt or PointAtKey and then calls
 * DisplayTutorials. While the routine types, isClickable_ is false, and the button and shoot steps
 * hold back their completion until it is true again.
 */
#include "game/ui/tutorial/TutorialsView.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputPrompts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/ui/story/TypeText.h"
#include "game/ui/tutorial/TutorialSteps.h"

namespace Valdrin::Tutorials::PlayerControl {

void TutorialsView::DisplayTutorials(int index, StepTutorialPlayerControlType type,
                                     bool touchForm) {
  if (point) point->SetActive(true);
  // Index 0 matches no element here, so the move step, which passes 0, switches off all the
  // illustrations from 1 up.
  for (size_t i = 1; i < tutorialPanelElements.size(); ++i)
    if (tutorialPanelElements[i]) tutorialPanelElements[i]->SetActive(static_cast<int>(i) == index);
  if (tutorialPanel) tutorialPanel->SetActive(true);
  if (keyCap) keyCap->SetActive(!touchForm);
  // Two routines left running would both type into tutorialText.
  if (typing_) StopRoutine(typing_);
  typing_ = StartRoutine(Type(SentenceFor(type, touchForm)));
}

void TutorialsView::OnStepButton() {
  if (buttonStep) buttonStep->OnButtonUsed();
}

void TutorialsView::EndTutorials() {
  if (typing_) StopRoutine(typing_);
  // A routine stopped halfway does not reach its own last lines, so the handle and the clickable
  // flag are reset here.
  typing_ = {};
  isClickable_ = true;
  if (tutorialPanel) tutorialPanel->SetActive(false);
  if (point) point->SetActive(false);
  if (keyCap) keyCap->SetActive(false);
  if (stepButton) stepButton->gameObject().SetActive(false);
}

void TutorialsView::PointAt(const engine::UiRect& control, bool atTopEdge) {
  if (!point) return;
  glm::vec2 min, max;
  control.CanvasRect(min, max);
  glm::vec2 tip = (min + max) * 0.5f;
  // Canvas y grows downwards, so min.y is the top edge. For a control from y 100 to 140 the middle
  // is 120 and this tip is 114.
  if (atTopEdge) tip.y = min.y + 14;
  if (auto* rect = point->GetComponent<engine::UiRect>()) rect->anchoredPosition = tip;
}

void TutorialsView::PointAtKey(const std::string& label) {
  if (keyCapText) keyCapText->text = label;
  if (keyCap) keyCap->SetActive(true);
  if (keyCap)
    // At its top edge, so the hand leaves the key's name readable.
    if (auto* rect = keyCap->GetComponent<engine::UiRect>()) PointAt(*rect, true);
}

std::string TutorialsView::SentenceFor(StepTutorialPlayerControlType type, bool touchForm) const {
  const TutorialSentence* sentence = tutorials.Find(type);
  if (!sentence) return {};
  // A record without a keyboard form falls back to the touch sentence.
  if (touchForm || sentence->sentenceKeys.empty()) return sentence->sentenceContent;
  return world().Get<engine::InputPrompts>().Fill(sentence->sentenceKeys);
}

// True implies that control is not null and has a UiRect; the steps dereference both on the
// strength of it.
bool TutorialsView::TouchFormFor(const engine::GameObject* control) const {
  return world().Get<engine::InputPrompts>().device == engine::InputDevice::touch && control &&
         control->activeInHierarchy() && control->GetComponent<engine::UiRect>();
}

void TutorialsView::OnDisable() {
  typing_ = {};
  isClickable_ = true;
}

// The text is taken by value because the routine runs on after the caller's string is gone.
engine::Routine TutorialsView::Type(std::string text) {
  isClickable_ = false;
  UI::Typewriter typewriter(world(), tutorialText, std::move(text));
  while (!typewriter.Step()) co_await engine::NextFrame{};
  isClickable_ = true;
  typing_ = {};
}

}  // namespace Valdrin::Tutorials::PlayerControl
