#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

// Shows its object (through a CanvasGroup on it) only while InputPrompts::touchControlsShown: the
// on-screen controls appear on a touch and hide after a key or gamepad press. Hidden controls
// still catch the pointer, so the first touch both shows them and presses what it lands on.
class TouchControls : public Behaviour {
 public:
  // Adds the group and this component to `control`.
  static TouchControls* Attach(GameObject& control);

  // How opaque the control is while shown (the player's layout sets it).
  float opacity = 1;

 protected:
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
};

}  // namespace engine
