/*
 * Ties the UI system's press callback to the device's vibration. The switch is read at each press,
 * so a change in the settings works without installing again.
 */
#include "game/ui/touch/TouchFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UiSystem.h"
#include "game/core/AudioManager.h"
#include "game/ui/touch/TouchLayout.h"

namespace Valdrin::UI {

void InstallTouchFeedback(engine::World& world) {
  // The callback keeps a reference to the world, so it must not run after the world is gone.
  world.Get<engine::UiSystem>().onPress = [&world](engine::GameObject& pressed) {
    if (pressed.GetComponent<engine::Joystick>() ||
        !pressed.GetComponentInParent<engine::TouchControls>())
      return;
    if (!world.Get<TouchLayoutStore>().Settings().vibrateOnPress) return;
    // PlayVibrate keeps to the vibration setting.
    if (auto* audio = Tessary::Audio::AudioManager::Existing()) audio->PlayVibrate();
  };
}

}  // namespace Valdrin::UI
