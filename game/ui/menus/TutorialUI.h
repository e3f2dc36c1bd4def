#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
class UiRect;
}  // namespace engine

namespace Valdrin::UI {

// One step of the menu tutorial: the overlay's button (laid where the real one is, doing what it
// does), the spot it is laid on and the line shown with it.
struct BtnToFinger {
  engine::Ref<engine::Button> btnStep;
  engine::Ref<engine::UiRect> btnPos;
  std::string dialog;
};

// The menus' first-visit overlay: darkens the screen, shows one highlighted button with its line,
// waits for it to be pressed, fades and moves on to the next; after the last a closing line, and
// the completion action 3 seconds later. Buttons stay hidden while the panel fades, so nothing
// can be pressed in between.
class TutorialUI : public engine::Behaviour {
 public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kPanelAlpha = 0.8f;
  static constexpr float kEndSeconds = 3.0f;

  std::vector<BtnToFinger> listBtnStep;
  engine::Ref<engine::Image> panel;
  int currentIndex = 0;
  std::string dialogEnd;
  engine::Ref<engine::Text> dialogTxt;
  // Points at the button shown; optional.
  engine::Ref<engine::UiRect> finger;

  void InitTutorial(std::function<void()> onComplete) { onComplete_ = std::move(onComplete); }
  void OnClickBtn();
  void StartStepTutorial();
  void EnableStepIndex(int index);
  void EndTutorial();
  void SetPos();

  // What the menus call: sets the completion action and shows the overlay (from its first step).
  void Show(std::function<void()> onComplete);
  void Hide();
  bool IsShown() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Keeps the keyboard and gamepad focus on the highlighted button (unless a popup is on top),
  // so Enter or A cannot reach the menu's buttons under the darkening either.
  void Update() override;

 private:
  engine::Routine CompleteLater();
  void Listen(bool on);

  std::function<void()> onComplete_;
  engine::Ref<engine::Button> shown_;
};

}  // namespace Valdrin::UI
