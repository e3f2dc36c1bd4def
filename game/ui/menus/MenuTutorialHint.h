#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

namespace Valdrin::UI {

// Where a menu starts its tutorial overlay: a hint panel the player closes with its button, which
// runs the completion action given on showing. The full step-by-step overlay replaces it behind
// this same call.
class MenuTutorialHint : public engine::Behaviour {
 public:
  void Show(std::function<void()> onComplete);
  void Hide();
  bool IsShown() const;
  // Bound to the hint's button.
  void OnClickDone();

 private:
  std::function<void()> onComplete_;
};

}  // namespace Valdrin::UI
