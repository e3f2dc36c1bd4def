#pragma once

#include "engine/core/Ref.h"
#include "game/core/ui/Window.h"

namespace engine {
class GameObject;
}

namespace Valdrin::UI {

// The screen over a level in play. For now it carries what the game flow needs of it: the star
// count reset when a level starts and the pause button (also the Pause control) that opens the
// pause popup with game time stopped. The clock, quest lines and boss bar come with the HUD's own
// work.
class GamePlay : public Tessary::UI::Window {
 public:
  engine::Ref<engine::GameObject> btnPause;
  int currentQuestValue = 0;

  void OnSettingButtonClick();
  void OnMapButtonClick() {}
  // Escape or the phone's back button pauses, as the pause button does.
  bool OnBack() override;

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace Valdrin::UI
