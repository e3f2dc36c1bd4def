/*
 * Stops scaled time on enable, fills the rows from the list it is handed, and on continue sets the
 * scale to 1, whatever it was before.
 */
#include "game/ui/menus/PopupRewards.h"

#include "engine/core/World.h"
#include "game/ui/menus/GameMenus.h"

namespace Valdrin::UI {

void PopupRewards::OnEnable() {
  world().time().timeScale = 0;
}

void PopupRewards::InitValue(const std::vector<RewardEntry>& list) {
  ShowRewardRows(rewardListTransform.Get(), sectionReward, list);
}

void PopupRewards::OnContinueButtonClick() {
  world().time().timeScale = 1;
  CloseAllPopUps();
}

}  // namespace Valdrin::UI
