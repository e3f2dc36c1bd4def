#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Display.h"

namespace engine {
class GameObject;
class UiRect;
}  // namespace engine

namespace Valdrin::UI {

// On the gameplay screen's root: puts its controls where the player's layout for the screen's
// orientation says (place, size, opacity, which side the joystick floats on) and applies the
// floating-joystick switch, as the screen opens and again whenever the layout, the switches or the
// orientation change.
class HudTouchLayout : public engine::Behaviour {
 public:
  // The part of the screen where a finger floats the joystick: the left or the right 40 %, on the
  // joystick's side.
  engine::Ref<engine::UiRect> joystickArea;

  void Apply();

 protected:
  void OnEnable() override { Apply(); }
  void LateUpdate() override;

 private:
  int revision_ = -1;
  std::optional<engine::ScreenOrientation> orientation_;
};

}  // namespace Valdrin::UI
