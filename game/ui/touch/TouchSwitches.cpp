/*
 * Binds three settings toggles to the touch layout store, so that a player's change goes through
 * the handler given to InitToggle and straight back into the store.
 */
#include "game/ui/touch/TouchSwitches.h"

#include "engine/core/World.h"
#include "game/ui/touch/TouchLayout.h"

namespace Valdrin::UI {

void TouchSwitches::Init(engine::World& world) const {
  auto& store = world.Get<TouchLayoutStore>();
  auto bind = [&store](const engine::Ref<ToggleSwitch>& toggle, bool value,
                       void (*write)(TouchSettings&, bool)) {
    // A toggle that is not assigned is skipped and the others still get bound.
    if (!toggle) return;
    toggle->InitToggle(value, [&store, write](bool on) {
      // Settings are read afresh on each change, so writing one flag keeps what the other switches
      // have stored since Init.
      TouchSettings settings = store.Settings();
      write(settings, on);
      store.SetSettings(settings);
    });
  };
  bind(floatingJoystick, store.FloatingJoystick(),
       [](TouchSettings& s, bool on) { s.floatingJoystick = on; });
  bind(slideBetweenButtons, store.Settings().slideBetweenButtons,
       [](TouchSettings& s, bool on) { s.slideBetweenButtons = on; });
  bind(vibrateOnPress, store.Settings().vibrateOnPress,
       [](TouchSettings& s, bool on) { s.vibrateOnPress = on; });
}

}  // namespace Valdrin::UI
