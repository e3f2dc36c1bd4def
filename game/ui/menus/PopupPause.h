#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/ui/Window.h"
#include "game/ui/menus/LevelInformation.h"
#include "game/ui/menus/ToggleSwitch.h"

namespace engine {
class Text;
}

namespace Valdrin::UI {

// Opened by the gameplay screen with game time stopped: the sound switches, the level's live quest
// progress, continue or go home. Closing it (any way) runs time again and stores the settings.
class PopupPause : public Tessary::UI::Window {
 public:
  engine::Ref<ToggleSwitch> musicToggle;
  engine::Ref<ToggleSwitch> sfxToggle;
  engine::Ref<ToggleSwitch> vibrateToggle;
  engine::Ref<engine::Text> chapterNumText;
  engine::Ref<engine::Text> chapterNameText;
  engine::Ref<LevelInformation> levelInformation;

  // The quest progress the popup was opened with, shown as the level's live quest lines.
  int starCount = 0;
  int valueQuest = 0;

  void InitQuestValue(int starCountValue, int valueQuestValue);
  void SetChapterInformation(int chapterNumber, const std::string& chapterName);
  void MusicToggleChanged(bool value);
  void SfxToggleChanged(bool value);
  void VibrateToggleChanged(bool value);
  void OnContinueButtonClick();
  void OnHomeButtonClick();
  bool OnBack() override {
    OnContinueButtonClick();
    return true;
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Valdrin::UI
