/*
 * Connects the settings switches to the audio manager and handles the popup's exits. Opening hands
 * the live values to the switches, a flip goes straight back to the audio manager, and disabling
 * the popup asks for the settings to be stored. The audio and UI managers are reached through the
 * existing GameManager, and without one these calls do nothing.
 */
#include "game/ui/menus/PopupSetting.h"

#include "game/core/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/ui/touch/PopupControlLayout.h"

namespace Valdrin::UI {

namespace {
Tessary::Audio::AudioManager* Audio() {
  GameManager* gm = GameManager::Existing();
  return gm ? gm->audioManager.Get() : nullptr;
}
}  // namespace

// The handlers are static and hold no pointer to this struct, so it may be a temporary, as it is
// when PopupSetting calls Switches().Init().
void SoundSwitches::Init() const {
  Tessary::Audio::AudioManager* audio = Audio();
  if (!audio) return;
  if (musicToggle) musicToggle->InitToggle(audio->EnableMusic(), &MusicToggleChanged);
  if (sfxToggle) sfxToggle->InitToggle(audio->EnableSfx(), &SfxToggleChanged);
  if (vibrateToggle) vibrateToggle->InitToggle(audio->EnableVibrate(), &VibrateToggleChanged);
}

void SoundSwitches::MusicToggleChanged(bool value) {
  if (auto* audio = Audio()) audio->EnableMusic(value);
}
void SoundSwitches::SfxToggleChanged(bool value) {
  if (auto* audio = Audio()) audio->EnableSfx(value);
}
void SoundSwitches::VibrateToggleChanged(bool value) {
  if (auto* audio = Audio()) audio->EnableVibrate(value);
}
// Kept apart from the change handlers, so flipping a switch several times still asks for one
// store, on closing.
void SoundSwitches::SaveAudioSetting() {
  if (auto* audio = Audio()) audio->SaveAudioSetting();
}

void PopupSetting::OnEnable() {
  if (rightContent) rightContent->WindowIn(nullptr);
  Switches().Init();
  touchSwitches.Init(world());
}

void PopupSetting::OnDisable() {
  if (rightContent) rightContent->WindowOut(nullptr);
  SoundSwitches::SaveAudioSetting();
}

void PopupSetting::OnExitButtonClick() {
  if (auto* gm = GameManager::Existing(); gm && gm->uiManager) gm->uiManager->ClosePopUp(nullptr);
}

void PopupSetting::OnControlLayoutButtonClick() {
  // Over the settings, which are there again when the editor closes.
  if (auto* gm = GameManager::Existing(); gm && gm->uiManager)
    gm->uiManager->ShowPopUp<PopupControlLayout>(nullptr, false);
}

void PopupSetting::OnGoToShopButtonClick() {
  GameManager* gm = GameManager::Existing();
  if (!gm) return;
  // The popup is closed first, and the shop state is requested even when there is no UI manager.
  if (gm->uiManager) gm->uiManager->ClosePopUp(nullptr);
  gm->UpdateState(GameState::shop);
}

}  // namespace Valdrin::UI
