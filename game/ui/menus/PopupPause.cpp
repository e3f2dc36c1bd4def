/*
 * Shows the sound switches and the level's quest progress during a pause, and ends the pause when
 * it is disabled. Continue and home both ask the UI manager to close the popup; OnDisable then
 * restores the time scale and saves the sound settings, so neither button does so itself. The
 * toggle handlers pass their value straight to SoundSwitches.
 */
#include "game/ui/menus/PopupPause.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"
#include "game/ui/menus/PopupSetting.h"

namespace Valdrin::UI {

void PopupPause::OnEnable() {
  SoundSwitches{musicToggle, sfxToggle, vibrateToggle}.Init();
}

void PopupPause::OnDisable() {
  // Set to 1 outright; a different scale in force before the pause is not remembered.
  world().time().timeScale = 1;
  SoundSwitches::SaveAudioSetting();
}

void PopupPause::InitQuestValue(int starCountValue, int valueQuestValue) {
  // Kept even when the quest view or the game data is missing; only the display is skipped then.
  starCount = starCountValue;
  valueQuest = valueQuestValue;
  auto* data = world().FindObjectOfType<Tessary::Data::DataManager>();
  if (levelInformation && data)
    levelInformation->SetLevelQuestValueInGameplay(data->CurrentLevel, true, starCount, valueQuest);
}

void PopupPause::SetChapterInformation(int chapterNumber, const std::string& chapterName) {
  if (chapterNumText) chapterNumText->text = std::to_string(chapterNumber);
  if (chapterNameText) chapterNameText->text = chapterName;
}

void PopupPause::MusicToggleChanged(bool value) {
  SoundSwitches::MusicToggleChanged(value);
}
void PopupPause::SfxToggleChanged(bool value) {
  SoundSwitches::SfxToggleChanged(value);
}
void PopupPause::VibrateToggleChanged(bool value) {
  SoundSwitches::VibrateToggleChanged(value);
}

void PopupPause::OnContinueButtonClick() {
  if (auto* gm = GameManager::Existing(); gm && gm->uiManager) gm->uiManager->ClosePopUp(nullptr);
}

void PopupPause::OnHomeButtonClick() {
  GameManager* gm = GameManager::Existing();
  if (!gm) return;
  // Closed before the state changes, so the pause is over by the time the game heads home.
  if (gm->uiManager) gm->uiManager->ClosePopUp(nullptr);
  gm->UpdateState(GameState::home);
}

}  // namespace Valdrin::UI
