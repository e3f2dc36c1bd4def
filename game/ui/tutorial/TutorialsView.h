#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/Sentences.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiRect;
}  // namespace engine

namespace Valdrin::Tutorials::PlayerControl {

class ButtonStep;
class TutorialsController;

// The first level's tutorial panel over the gameplay HUD: the typed sentence, the pointing finger
// and, for a keyboard or gamepad player, a key cap naming the bound key or button. It lives with
// the HUD; the level's controller drives it.
class TutorialsView : public engine::Behaviour {
 public:
  engine::Ref<TutorialsController> tutorialsController;
  engine::Ref<engine::GameObject> tutorialPanel;
  engine::Ref<engine::Text> tutorialText;
  // Per-step illustrations; element 0 is never switched.
  std::vector<engine::Ref<engine::GameObject>> tutorialPanelElements;
  TutorialSentenceSO tutorials;
  // The pointing finger (positioned in canvas units from the top-left corner).
  engine::Ref<engine::GameObject> point;
  // The key cap in the panel, and its label.
  engine::Ref<engine::GameObject> keyCap;
  engine::Ref<engine::Text> keyCapText;
  // The button a button step lays over the real one on touch screens, and that step.
  engine::Ref<engine::Button> stepButton;
  engine::Ref<ButtonStep> buttonStep;

  bool IsClickable() const { return isClickable_; }
  // Bound to stepButton's click.
  void OnStepButton();

  // Shows the panel with the sentence of `type` typed into it. `touchForm`: the player has the
  // on-screen control and the finger points at it; otherwise the sentence names the bound key or
  // button (the record's keyboard form) and the finger points at the key cap showing it.
  void DisplayTutorials(int index, StepTutorialPlayerControlType type, bool touchForm = true);
  void EndTutorials();
  // Moves the finger's tip onto an on-screen control (its middle, or its top edge).
  void PointAt(const engine::UiRect& control, bool atTopEdge = false);
  // The key cap shows `label` and the finger points at it.
  void PointAtKey(const std::string& label);
  // The sentence a player on the current device reads for `type`.
  std::string SentenceFor(StepTutorialPlayerControlType type, bool touchForm) const;
  // Whether the player uses touch (or the mouse) and `control` is on the screen to be pressed.
  bool TouchFormFor(const engine::GameObject* control) const;

 protected:
  void OnDisable() override;

 private:
  engine::Routine Type(std::string text);

  bool isClickable_ = true;
  engine::RoutineHandle typing_;
};

}  // namespace Valdrin::Tutorials::PlayerControl
