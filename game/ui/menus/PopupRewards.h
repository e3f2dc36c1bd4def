#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/ui/Window.h"
#include "game/ui/menus/LevelInformation.h"

namespace engine {
class GameObject;
}

namespace Valdrin::UI {

// Lists rewards just credited. Game time stands still from the moment it opens until its continue
// button is pressed, so anything waiting on scaled time waits for the player.
class PopupRewards : public Tessary::UI::Window {
 public:
  RowTemplate<SectionReward> sectionReward;
  engine::Ref<engine::GameObject> rewardListTransform;

  void InitValue(const std::vector<RewardEntry>& list);
  void OnContinueButtonClick();
  bool OnBack() override {
    OnContinueButtonClick();
    return true;
  }

 protected:
  void OnEnable() override;
};

}  // namespace Valdrin::UI
