#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ui/Window.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Valdrin::UI {

// Opened when the hero's death animation has played: bring the hero back, free the very first
// time on this device and for a rewarded ad afterwards, with a ten-second countdown to defeat.
// Once the player starts the ad the countdown stops (a reward arriving after the level was lost
// would bring a hero back into a finished level); the leave button stays.
class PopupRevive : public Tessary::UI::Window {
 public:
  engine::Ref<engine::Image> fillCountTimer;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::GameObject> iconAds;
  engine::Ref<engine::GameObject> btnNothank;
  engine::Ref<engine::GameObject> finger;
  // The countdown dial, and the note that shows in its place while the revive is free.
  engine::Ref<engine::GameObject> timerRoot;
  engine::Ref<engine::GameObject> freeNote;
  float durationProgress = 10;

  void Initialize() override;
  void OnReviveButtonClick();
  void OnLeaveButtonClick();
  // Back leaves, where the popup offers leaving; the first free revive offers nothing else.
  bool OnBack() override;

  bool CountingDown() const { return counting_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Countdown();
  void Revive();

  engine::RoutineHandle countdown_;
  bool counting_ = false;
  // A revive or a defeat was chosen: later presses and late rewards do nothing.
  bool answered_ = false;
};

}  // namespace Valdrin::UI
