/*
 * Fills the defeat window when it opens and leaves it for home on Continue. OnEnable builds the
 * reward list from the counters GameManager kept for the level, shows it with the quest lines,
 * then records the stars and logs the failure; with no manager or data it stops before any of
 * that.
 */
#include "game/ui/menus/MenuLose.h"

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/config/StaticValue.h"
#include "game/core/GameManager.h"
#include "game/core/RunReport.h"
#include "game/data/DataManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsService.h"
#include "game/ui/menus/EndLevelCalls.h"
#include "game/ui/menus/GameMenus.h"
#include "game/ui/menus/LevelInformation.h"

namespace Valdrin::UI {

void MenuLose::OnEnable() {
  closing_ = false;
  GameManager* gm = GameManager::Existing();
  data = GameData(world());
  if (!gm || !data) return;
  std::vector<RewardEntry> picked;
  // Zero counts are left out, so an attempt without pickups passes an empty list.
  if (gm->CoinClaimedInLevel > 0) picked.push_back({coinSprite, gm->CoinClaimedInLevel});
  if (gm->MysticScrollClaimedInLevel > 0)
    picked.push_back({mysticScrollSprite, gm->MysticScrollClaimedInLevel});
  if (levelInformation) {
    levelInformation->ShowReward(picked);
    levelInformation->SetLevelQuestValue(data->CurrentLevel, true, gm->CurrentLevelStarCount, true);
  }
  ReportOf(world()).Set("stars", gm->CurrentLevelStarCount);
  world().Get<ThirdPartySDK::AnalyticsService>().LogEvent(
      "level_fail", std::to_string(data->CurrentLevel),
      static_cast<long long>(StaticValue::Run(world()).timeDieInLevel));
}

void MenuLose::OnContinueButtonClick() {
  // Continue and the back action both land here; the flag lets one of them through per opening, so
  // the ad and the state request are not repeated.
  if (closing_) return;
  closing_ = true;
  if (ThirdPartySDK::AdManager* ads = Ads())
    ads->ShowInterstitialAd(ThirdPartySDK::Placement::LevelComplete);
  RequestState(GameState::home);
}

}  // namespace Valdrin::UI
