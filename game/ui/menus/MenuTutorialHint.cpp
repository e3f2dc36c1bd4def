/*
 * Shows and hides a hint panel by switching its object on and off, and runs the stored completion
 * action once when the player presses done.
 */
#include "game/ui/menus/MenuTutorialHint.h"

#include "engine/core/GameObject.h"

namespace Valdrin::UI {

void MenuTutorialHint::Show(std::function<void()> onComplete) {
  onComplete_ = std::move(onComplete);
  gameObject().SetActive(true);
}

void MenuTutorialHint::Hide() {
  gameObject().SetActive(false);
}

bool MenuTutorialHint::IsShown() const {
  return gameObject().activeSelf();
}

void MenuTutorialHint::OnClickDone() {
  // Taken out of the member before it runs, so the action may call Show again without its new
  // action being cleared here.
  auto action = std::move(onComplete_);
  onComplete_ = nullptr;
  Hide();
  if (action) action();
}

}  // namespace Valdrin::UI
