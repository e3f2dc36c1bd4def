#pragma once

#include "engine/core/Ref.h"
#include "game/ui/menus/ToggleSwitch.h"

namespace engine {
class World;
}

namespace Valdrin::UI {

// The touch switches of the settings popup, bound to the touch layout store: each change applies
// at once and is saved.
struct TouchSwitches {
  engine::Ref<ToggleSwitch> floatingJoystick;
  engine::Ref<ToggleSwitch> slideBetweenButtons;
  engine::Ref<ToggleSwitch> vibrateOnPress;

  // Gives each switch the stored setting and a handler that writes it back.
  void Init(engine::World& world) const;
};

}  // namespace Valdrin::UI
