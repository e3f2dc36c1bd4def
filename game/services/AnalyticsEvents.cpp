/*
 * Translates typed calls into the names, parameter names and value types that AnalyticsCatalogue
 * checks, and sends them through the world's AnalyticsService. Analytics events go out by LogEvent
 * and attribution events by SendAttributionEvent; the catalogue treats the two as different kinds,
 * so an event moved from one to the other fails its check. No state is kept between calls, and
 * arguments are formatted without range checks.
 */
#include "game/services/AnalyticsEvents.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "game/services/AnalyticsService.h"

namespace ThirdPartySDK {

namespace {

AnalyticsService& Service(engine::World& world) {
  return world.Get<AnalyticsService>();
}

// For events whose information is the parameter's name itself; the value is just empty text. The
// catalogue accepts only enumerator names there, so a placement passed as free text must spell one
// exactly.
void Named(engine::World& world, std::string_view event, std::string_view parameter) {
  Service(world).LogEvent(event, parameter, std::string());
}

}  // namespace

void AnalyticsEvents::LevelStart(engine::World& world, int currentLevel, int coins) {
  // The cast selects the integer alternative of the value, which the catalogue's LevelAndInteger
  // rule demands.
  Service(world).LogEvent("level_start", std::to_string(currentLevel),
                          static_cast<long long>(coins));
}

void AnalyticsEvents::LevelComplete(engine::World& world, int levelIndex, int minutesPlayed) {
  // Minutes go as text, unlike the coins of level_start and the deaths of level_fail;
  // LevelAndMinutes refuses an integer.
  Service(world).LogEvent("level_complete", std::to_string(levelIndex),
                          std::to_string(minutesPlayed));
}

void AnalyticsEvents::LevelFail(engine::World& world, int levelIndex, int deaths) {
  Service(world).LogEvent("level_fail", std::to_string(levelIndex), static_cast<long long>(deaths));
}

void AnalyticsEvents::Checkpoint(engine::World& world, int levelIndex) {
  // The index counts from 0 and the event from 1: index 0 sends "checkpoint_1". An index of -1
  // would give "checkpoint_0", which the catalogue refuses.
  Service(world).LogEvent(fmt::format("checkpoint_{}", levelIndex + 1));
}

void AnalyticsEvents::EarnVirtualCurrency(engine::World& world, int amount,
                                          std::string_view source) {
  // An amount of 50 from "shop" becomes "50 shop". The source must be one word of letters, digits
  // or underscores to match the catalogue's pattern.
  Service(world).LogEvent("earn_virtual_currency", "coin", fmt::format("{} {}", amount, source));
}

void AnalyticsEvents::SpendVirtualCurrency(engine::World& world, int amount,
                                           std::string_view source) {
  // The amount is sent with the sign it came with; only the event name marks it as spending.
  Service(world).LogEvent("spend_virtual_currency", "coin", fmt::format("{} {}", amount, source));
}

void AnalyticsEvents::AdInterLoad(engine::World& world) {
  Service(world).LogEvent("ad_inter_load");
}
void AnalyticsEvents::AdInterShow(engine::World& world) {
  Service(world).LogEvent("ad_inter_show");
}

void AnalyticsEvents::AdInterFail(engine::World& world, ErrorCode code) {
  Named(world, "ad_inter_fail", Valdrin::EnumName(code));
}

void AnalyticsEvents::AdsRewardShow(engine::World& world, std::string_view placement) {
  Named(world, "ads_reward_show", placement);
}
void AnalyticsEvents::AdsRewardClick(engine::World& world, std::string_view placement) {
  Named(world, "ads_reward_click", placement);
}
void AnalyticsEvents::AdsRewardOffer(engine::World& world, std::string_view placement) {
  Named(world, "ads_reward_offer", placement);
}
void AnalyticsEvents::AdsRewardComplete(engine::World& world, std::string_view placement) {
  Named(world, "ads_reward_complete", placement);
}

void AnalyticsEvents::AdsRewardFail(engine::World& world, std::string_view placement,
                                    ErrorCode code) {
  // The error code is the value here, because the placement takes the name; in ad_inter_fail the
  // code is the name.
  Service(world).LogEvent("ads_reward_fail", placement, std::string(Valdrin::EnumName(code)));
}

void AnalyticsEvents::AfLevelAchieved(engine::World& world, int levelIndex) {
  Service(world).SendAttributionEvent("af_level_achieved",
                                      {{"af_level", std::to_string(levelIndex)}});
}

void AnalyticsEvents::AfTutorialCompletion(engine::World& world, int tutorialId) {
  // The order of the two fields is part of the contract, since the catalogue compares names by
  // position.
  Service(world).SendAttributionEvent(
      "af_tutorial_completion",
      {{"af_success", "True"}, {"af_tutorial_id", std::to_string(tutorialId)}});
}

void AnalyticsEvents::AfIntersApiCalled(engine::World& world) {
  Service(world).SendAttributionEvent("af_inters_api_called");
}
void AnalyticsEvents::AfIntersDisplayed(engine::World& world) {
  Service(world).SendAttributionEvent("af_inters_displayed");
}
void AnalyticsEvents::AfRewardedApiCalled(engine::World& world) {
  Service(world).SendAttributionEvent("af_rewarded_api_called");
}
void AnalyticsEvents::AfRewardedDisplayed(engine::World& world) {
  Service(world).SendAttributionEvent("af_rewarded_displayed");
}
void AnalyticsEvents::AfRewardedAdCompleted(engine::World& world) {
  Service(world).SendAttributionEvent("af_rewarded_ad_completed");
}

}  // namespace ThirdPartySDK
