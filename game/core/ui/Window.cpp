#include "game/core/ui/Window.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Extentions.h"

namespace Tessary::UI {

void Window::Awake() {
  if (!m_InOutUIAnimation) m_InOutUIAnimation = GetComponent<InOutUIAnimation>();
}

void Window::FocusMainAction() {
  auto& ui = world().Get<engine::UiSystem>();
  ui.SetFocus(firstSelected.Get(), ui.FocusVisible());
}

void Window::Show(Action onComplete) {
  if (!m_InOutUIAnimation) m_InOutUIAnimation = GetComponent<InOutUIAnimation>();
  // Shown again while closing: the close is called off (WindowIn kills its tweens).
  closeActions_.clear();
  gameObject().SetActive(true);
  FocusMainAction();
  engine::Ref<Window> self = this;
  StopRoutine(pendingShow_);
  pendingShow_ = Utilities::Extentions::StartActionEndOfFrame(
      this, [self, onComplete = std::move(onComplete)] {
        if (!self) return;
        if (self->useAnimInOut && self->m_InOutUIAnimation) {
          self->m_InOutUIAnimation->WindowIn(onComplete);
        } else if (onComplete) {
          onComplete();
        }
      });
}

bool Window::IsClosing() const {
  return !closeActions_.empty() && m_InOutUIAnimation && m_InOutUIAnimation->IsGoingOut();
}

void Window::Hide(Action onComplete) {
  if (IsClosing()) {
    if (onComplete) closeActions_.push_back(std::move(onComplete));
    return;
  }
  // A close cut short (the window deactivated under its out-animation) left its actions behind.
  closeActions_.clear();
  if (!m_InOutUIAnimation) m_InOutUIAnimation = GetComponent<InOutUIAnimation>();
  // A show still waiting for the end of the frame must not reopen the window after this.
  StopRoutine(pendingShow_);
  pendingShow_ = {};
  ResetData();
  if (useAnimInOut && m_InOutUIAnimation && gameObject().activeInHierarchy()) {
    closeActions_.push_back(std::move(onComplete));
    engine::Ref<Window> self = this;
    m_InOutUIAnimation->WindowOut([self] {
      if (self) self->EndClose();
    });
  } else {
    gameObject().SetActive(false);
    if (onComplete) onComplete();
  }
}

void Window::EndClose() {
  std::vector<Action> actions = std::move(closeActions_);
  closeActions_.clear();
  for (const Action& action : actions)
    if (action) action();
  // An action may have shown the window again: then it stays.
  if (!IsClosing() && pendingShow_.id == 0) gameObject().SetActive(false);
}

}  // namespace Tessary::UI
