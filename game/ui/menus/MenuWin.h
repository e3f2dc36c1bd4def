#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ui/Window.h"

namespace engine {
class GameObject;
class Image;
class UiRect;
}  // namespace engine
namespace Tessary::Data {
class DataManager;
}

namespace Valdrin::UI {

class LevelInformation;

// Reports a won level: records it (best stars kept, the first unpassed level marked passed),
// shows the stars, the quest lines and the star-scaled reward, and credits that reward when the
// player goes on. A rewarded ad triples it instead. Continue shows an interstitial, then leads to
// the reward progress (for the newest level) or home.
class MenuWin : public Tessary::UI::Window {
 public:
  // Where continue sits beside the tripled-reward button.
  static constexpr float kContinueAside = 240;

  engine::Ref<LevelInformation> levelInformation;
  engine::Ref<engine::GameObject> btnX3Reward;
  // Centred when it is the only button.
  engine::Ref<engine::UiRect> btnContinue;
  // The three stars, lit up to the count earned.
  std::vector<engine::Ref<engine::Image>> listStar;
  engine::Ref<Tessary::Data::DataManager> data;
  int starAmount = 1;
  int lastLevelPass = 0;

  void OnContinueButtonClick();
  void OnClickX3Reward();
  void GetX3Reward(int mul);
  // Credits the level reward times `mul` (coins, scrolls, the drawn gun piece) and saves it.
  void SaveDataRewards(int mul);
  void CloseMenu();
  bool OnBack() override {
    OnContinueButtonClick();
    return true;
  }

  bool RewardCredited() const { return rewardCredited_; }

 protected:
  void OnEnable() override;

 private:
  engine::Routine CloseAfterRewards();

  // The level reward is paid once per win: tripled by the ad, or as shown on continue.
  bool rewardCredited_ = false;
  // Continue (or the tripled reward's close) already left the menu.
  bool closing_ = false;
};

}  // namespace Valdrin::UI
