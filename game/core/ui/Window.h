#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/ui/InOutUIAnimation.h"

namespace engine {
class Selectable;
}

namespace Tessary::UI {

// Base of every menu and popup. All windows exist from the start as inactive objects under the
// UI root; UIManager shows and hides them by class.
class Window : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  bool useAnimInOut = true;
  engine::Ref<InOutUIAnimation> m_InOutUIAnimation;
  // The window's main action: it takes the keyboard and gamepad focus when the window opens, so
  // Enter or A works at once. None (the gameplay HUD) leaves nothing focused.
  engine::Ref<engine::Selectable> firstSelected;

  virtual void Initialize() {}
  // Activates the window; at the end of this frame plays the in-animation (or not) and then
  // calls onComplete.
  virtual void Show(Action onComplete);
  // ResetData, then the out-animation; the object is deactivated when it ends.
  virtual void Hide(Action onComplete);
  // Between Hide and the end of its out-animation: still on screen, fading, but no longer open.
  // Hiding it again only adds `onComplete` to the running close: the out-animation does not start
  // over (a Back pressed every half second would otherwise keep a closing popup up for good).
  bool IsClosing() const;
  virtual void ResetData() {}

  // Back or Cancel pressed (keyboard, gamepad, phone back) while this window is on top; returns
  // whether the window acted on it.
  virtual bool OnBack() { return false; }
  // Gives the focus to the main action (keeping the outline shown or hidden as it was).
  void FocusMainAction();

 protected:
  void Awake() override;

 private:
  void EndClose();

  engine::RoutineHandle pendingShow_;
  // The completion actions of the close in progress; the first entry stands for the close itself.
  std::vector<Action> closeActions_;
};

}  // namespace Tessary::UI
