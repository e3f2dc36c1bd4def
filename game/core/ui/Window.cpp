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

void Window::Hide(Action onComplete) {
  if (!m_InOutUIAnimation) m_InOutUIAnimation = GetComponent<InOutUIAnimation>();
  // A show still waiting for the end of the frame must not reopen the window after this.
  StopRoutine(pendingShow_);
  pendingShow_ = {};
  ResetData();
  if (useAnimInOut && m_InOutUIAnimation && gameObject().activeInHierarchy()) {
    engine::Ref<Window> self = this;
    m_InOutUIAnimation->WindowOut([self, onComplete = std::move(onComplete)] {
      if (onComplete) onComplete();
      if (self) self->gameObject().SetActive(false);
    });
  } else {
    gameObject().SetActive(false);
    if (onComplete) onComplete();
  }
}

}  // namespace Tessary::UI
