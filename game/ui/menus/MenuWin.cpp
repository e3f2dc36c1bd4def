/*
 * Records the win as soon as the screen opens, then pays its reward along one of two paths.
 * Continue credits the plain amount, asks for an interstitial and leaves; the rewarded ad credits
 * the tripled amount, opens the rewards popup and leaves after a wait. rewardCredited_ keeps the
 * second path from paying again, and closing_ lets only the first CloseMenu change the game state.
 * OnEnable clears both flags for the next win.
 */
#include "game/ui/menus/MenuWin.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/config/StaticValue.h"
#include "game/core/GameManager.h"
#include "game/core/RunReport.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsService.h"
#include "game/ui/menus/EndLevelCalls.h"
#include "game/ui/menus/GameMenus.h"
#include "game/ui/menus/LevelInformation.h"
#include "game/ui/menus/PopupRewards.h"

namespace Valdrin::UI {

void MenuWin::OnEnable() {
  rewardCredited_ = false;
  closing_ = false;
  GameManager* gm = GameManager::Existing();
  data = GameData(world());
  if (!data || !gm) {
    world().log().Error("[MenuWin] no game to record the win in");
    return;
  }
  // Read before NextLevel records this win, because CloseMenu needs the progress as it stood
  // beforehand to tell a newly passed level from a replayed one.
  lastLevelPass = data->GetCurrentLevelPass();
  starAmount = gm->CurrentLevelStarCount;
  data->NextLevel(starAmount);
  // Stars with an index below starAmount are lit: an amount of 2 lights entries 0 and 1.
  for (size_t i = 0; i < listStar.size(); ++i)
    if (listStar[i])
      listStar[i]->spriteId = static_cast<int>(i) < starAmount ? "ui.star.on" : "ui.star.off";
  if (levelInformation) {
    levelInformation->SetLevelQuestValue(data->CurrentLevel, true, gm->CurrentLevelStarCount,
                                         false);
    levelInformation->SetLevelRewardValue(data->CurrentLevel, false, starAmount, 1);
  }
  ThirdPartySDK::AdManager* ads = Ads();
  bool offerX3 = ads && ads->HasPassLevelBegin();
  if (btnX3Reward) btnX3Reward->SetActive(offerX3);
  if (btnContinue) btnContinue->anchoredPosition.x = offerX3 ? kContinueAside : 0;
  // The cast in the log call drops the fraction, so a level that took 150 seconds is 2.5 minutes
  // here and is logged as 2.
  double minutes =
      (world().time().TimeSinceStart() - StaticValue::Run(world()).timeStartLevel) / 60.0;
  world().Get<ThirdPartySDK::AnalyticsService>().LogEvent(
      "level_complete", std::to_string(data->CurrentLevel),
      std::to_string(static_cast<int>(minutes)));
}

// Does not test rewardCredited_ itself, so callers must do so first or the reward is paid twice.
// The multiplier applies after the star scaling: if CalculateReward gives 50, a mul of 3 credits
// 150. A reward value of 0 is skipped and gets no entry in the run report.
void MenuWin::SaveDataRewards(int mul) {
  GameManager* gm = GameManager::Existing();
  if (!data || !gm || !levelInformation) return;
  starAmount = gm->CurrentLevelStarCount;
  const auto& rewards = data->LevelRewards();
  int level = data->CurrentLevel;
  // A level outside the reward table credits nothing and leaves rewardCredited_ unset.
  if (level < 0 || level >= static_cast<int>(rewards.size())) return;
  const auto& reward = rewards[static_cast<size_t>(level)];
  nlohmann::ordered_json credited = nlohmann::ordered_json::object();
  if (reward.coinValue != 0) {
    int coins = mul * LevelInformation::CalculateReward(reward.coinValue, starAmount);
    data->ChangeCoin(coins, "levelPass");
    credited["coin"] = coins;
  }
  if (reward.mysticValue != 0) {
    int scrolls = mul * LevelInformation::CalculateReward(reward.mysticValue, starAmount);
    data->ChangeMysticScroll(scrolls);
    credited["mysticScroll"] = scrolls;
  }
  if (reward.gunPieceValue != 0 && levelInformation->gunTypeReward != GunType::None) {
    int pieces = mul * LevelInformation::CalculateReward(reward.gunPieceValue, starAmount);
    data->ChangeCurrentPiece(levelInformation->gunTypeReward, pieces);
    credited["gunPiece"] = {{"gun", EnumName(levelInformation->gunTypeReward)}, {"amount", pieces}};
    // Pieces are otherwise written with the next currency save; a credit must not wait for it.
    data->SaveCurrencyData();
  }
  rewardCredited_ = true;
  ReportOf(world()).Set("rewards", std::move(credited));
}

void MenuWin::GetX3Reward(int mul) {
  if (!data || !levelInformation || rewardCredited_) return;
  // The reward view is updated before the credit, because SaveDataRewards takes the gun type from
  // it and the popup lists its RewardResult.
  levelInformation->SetLevelRewardValue(data->CurrentLevel, false, starAmount, mul);
  SaveDataRewards(mul);
  GameManager* gm = GameManager::Existing();
  if (gm && gm->uiManager)
    if (auto* popup = gm->uiManager->ShowPopUp<PopupRewards>(nullptr, true))
      popup->InitValue(levelInformation->RewardResult());
}

void MenuWin::OnClickX3Reward() {
  if (rewardCredited_ || closing_) return;
  ThirdPartySDK::AdManager* ads = Ads();
  engine::Ref<MenuWin> self = this;
  bool showing = ads && ads->ShowRewardedAd(ThirdPartySDK::Placement::X3Reward, [self] {
    // Only while this win is still on screen and unpaid.
    if (!self || !self->gameObject().activeInHierarchy() || self->closing_ || self->rewardCredited_)
      return;
    self->GetX3Reward(3);
    if (self->btnX3Reward) self->btnX3Reward->SetActive(false);
    self->StartRoutine(self->CloseAfterRewards());
  });
  if (!showing) ShowNoAdsNotice(nullptr);
}

engine::Routine MenuWin::CloseAfterRewards() {
  // Scaled time: the rewards popup holds it at 0 until the player closes it.
  co_await engine::Wait{3};
  // Popups are closed first, so that none is left over the screen CloseMenu leads to.
  CloseAllPopUps();
  CloseMenu();
}

void MenuWin::CloseMenu() {
  if (closing_) return;
  // Raised before the state change, so a further press of continue or the delayed routine returns
  // at the check above.
  closing_ = true;
  GameManager* gm = GameManager::Existing();
  if (!gm) return;
  // With lastLevelPass at 7, winning level 7 leads to the reward progress, while replaying level 3
  // leads home.
  gm->UpdateState(gm->LevelSelected == lastLevelPass ? GameState::processReward : GameState::home);
}

void MenuWin::OnContinueButtonClick() {
  if (closing_) return;
  // The reward shown is the player's, ad or not.
  if (!rewardCredited_) SaveDataRewards(1);
  // Asked for after the credit, so the reward does not depend on whether an ad appears.
  if (ThirdPartySDK::AdManager* ads = Ads())
    ads->ShowInterstitialAd(ThirdPartySDK::Placement::LevelComplete);
  CloseMenu();
}

}  // namespace Valdrin::UI
