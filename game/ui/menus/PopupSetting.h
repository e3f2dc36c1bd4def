#pragma once

#include "engine/core/Ref.h"
#include "game/core/ui/InOutUIAnimation.h"
#include "game/core/ui/Window.h"
#include "game/ui/menus/ToggleSwitch.h"
#include "game/ui/touch/TouchSwitches.h"

namespace engine {
class GameObject;
}

namespace Valdrin::UI {

// The three sound switches of a settings screen bound to the audio manager: shared by the settings
// and the pause popups.
struct SoundSwitches {
  engine::Ref<ToggleSwitch> musicToggle;
  engine::Ref<ToggleSwitch> sfxToggle;
  engine::Ref<ToggleSwitch> vibrateToggle;

  // Gives each switch the live setting and a handler that writes it back.
  void Init() const;
  static void MusicToggleChanged(bool value);
  static void SfxToggleChanged(bool value);
  static void VibrateToggleChanged(bool value);
  static void SaveAudioSetting();
};

// Settings, opened from the home menu: music, effects and vibration, stored when it closes; the
// touch switches (saved as they change) and the way to the control layout editor.
class PopupSetting : public Tessary::UI::Window {
 public:
  engine::Ref<ToggleSwitch> musicToggle;
  engine::Ref<ToggleSwitch> sfxToggle;
  engine::Ref<ToggleSwitch> vibrateToggle;
  engine::Ref<Tessary::UI::InOutUIAnimation> rightContent;
  engine::Ref<engine::GameObject> supplyChestObj;
  TouchSwitches touchSwitches;

  void MusicToggleChanged(bool value) { SoundSwitches::MusicToggleChanged(value); }
  void SfxToggleChanged(bool value) { SoundSwitches::SfxToggleChanged(value); }
  void VibrateToggleChanged(bool value) { SoundSwitches::VibrateToggleChanged(value); }
  void OnExitButtonClick();
  void OnGoToShopButtonClick();
  void OnControlLayoutButtonClick();
  bool OnBack() override {
    OnExitButtonClick();
    return true;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  SoundSwitches Switches() const { return {musicToggle, sfxToggle, vibrateToggle}; }
};

}  // namespace Valdrin::UI
