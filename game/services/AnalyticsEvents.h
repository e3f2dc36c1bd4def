#pragma once

#include <string_view>

#include "game/services/sdk/AdTypes.h"

namespace engine {
class World;
}

namespace ThirdPartySDK {

// The game's analytics and attribution events, one call per event of the catalogue, with its
// parameters as the catalogue fixes them. Every part of the game sends its events through these,
// so names and parameters are written in one place (and checked by AnalyticsCatalogue).
class AnalyticsEvents {
 public:
  // ---- analytics
  // "level_start": parameter named by the current level, the coin balance (integer).
  static void LevelStart(engine::World& world, int currentLevel, int coins);
  // "level_complete": parameter named by the level index, whole minutes played (text).
  static void LevelComplete(engine::World& world, int levelIndex, int minutesPlayed);
  // "level_fail": parameter named by the level index, deaths in the level (integer).
  static void LevelFail(engine::World& world, int levelIndex, int deaths);
  // "checkpoint_{index + 1}", no parameter.
  static void Checkpoint(engine::World& world, int levelIndex);
  // "earn_virtual_currency" / "spend_virtual_currency": "coin" = "{amount} {source}".
  static void EarnVirtualCurrency(engine::World& world, int amount, std::string_view source);
  static void SpendVirtualCurrency(engine::World& world, int amount, std::string_view source);
  static void AdInterLoad(engine::World& world);
  static void AdInterShow(engine::World& world);
  // "ad_inter_fail": parameter named by the error code, empty text.
  static void AdInterFail(engine::World& world, ErrorCode code);
  // "ads_reward_show" / "_click" / "_offer" / "_complete": parameter named by the placement, empty.
  static void AdsRewardShow(engine::World& world, std::string_view placement);
  static void AdsRewardClick(engine::World& world, std::string_view placement);
  static void AdsRewardOffer(engine::World& world, std::string_view placement);
  static void AdsRewardComplete(engine::World& world, std::string_view placement);
  // "ads_reward_fail": parameter named by the placement, the error code's name.
  static void AdsRewardFail(engine::World& world, std::string_view placement, ErrorCode code);

  // ---- attribution
  // "af_level_achieved": "af_level" = the level index.
  static void AfLevelAchieved(engine::World& world, int levelIndex);
  // "af_tutorial_completion": "af_success" = "True", "af_tutorial_id" = 1 (first gameplay
  // tutorial) or 2 (upgrade tutorial).
  static void AfTutorialCompletion(engine::World& world, int tutorialId);
  static void AfIntersApiCalled(engine::World& world);
  static void AfIntersDisplayed(engine::World& world);
  static void AfRewardedApiCalled(engine::World& world);
  static void AfRewardedDisplayed(engine::World& world);
  static void AfRewardedAdCompleted(engine::World& world);
};

}  // namespace ThirdPartySDK
