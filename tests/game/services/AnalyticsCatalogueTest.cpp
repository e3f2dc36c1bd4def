/*
 * Checks AnalyticsCatalogue from both sides: malformed events must be faulted, and the events the
 * game really sends must pass. The game side is a table of moments, each played in its own
 * GameWorld: prepare, let start-up settle, clear the record, trigger, then compare what
 * AnalyticsService recorded. Names are compared as a whole ordered list, and every recorded event
 * also goes through Check. Start-up, which the table clears away, has a test of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/ui/FrameworkWindows.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsCatalogue.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/local/LocalAdNetwork.h"
#include "game/ui/menus/MenuLose.h"
#include "game/ui/menus/MenuWin.h"
#include "tests/game/GameFixture.h"

namespace {

using ThirdPartySDK::AdFormat;
using ThirdPartySDK::AnalyticsCatalogue;
using ThirdPartySDK::AnalyticsService;
using ThirdPartySDK::Placement;
using Event = AnalyticsService::Event;
using Kind = AnalyticsService::Kind;
using Network = ThirdPartySDK::Local::LocalAdNetwork;

TEST(AnalyticsCatalogue, NamesWhatIsWrongWithAnEvent) {
  // `fault` is only a fragment of the message, so the wording around it may change without
  // breaking the case.
  struct Case {
    Event event;
    const char* fault;
  };
  // Most rows break a single rule, so the fragment shows which one was noticed. For example,
  // level_start with {"0", 200} passes as analytics in the start-up test below; here only its kind
  // differs, and that alone must be reported.
  const Case cases[] = {
      {{Kind::analytics, "level_begin", {}}, "not in the catalogue"},
      {{Kind::attribution, "level_start", {{"0", 200LL}}}, "sent as the wrong kind"},
      {{Kind::analytics, "level_start", {{"0", std::string("200")}}},
       "the value is not an integer"},
      {{Kind::analytics, "level_start", {{"first", 200LL}}}, "is not a level number"},
      {{Kind::analytics, "level_complete", {{"3", 2LL}}}, "whole minutes as text"},
      {{Kind::analytics, "checkpoint_0", {}}, "level number from 1"},
      {{Kind::analytics, "checkpoint_2", {{"x", std::string()}}}, "1 parameters, expected 0"},
      {{Kind::analytics, "earn_virtual_currency", {{"coin", std::string("100")}}},
       "<amount> <source>"},
      {{Kind::analytics, "spend_virtual_currency", {{"coins", std::string("5 upgrade")}}},
       "expected 'coin'"},
      {{Kind::analytics, "ads_reward_show", {{"", std::string()}}}, "is not a placement"},
      {{Kind::analytics, "ad_inter_fail", {{"Timeout", std::string()}}}, "is not an error code"},
      {{Kind::analytics, "ads_reward_fail", {{"Revive", std::string()}}}, "not an error code"},
      {{Kind::attribution,
        "af_tutorial_completion",
        {{"af_success", std::string("True")}, {"af_tutorial_id", std::string("3")}}},
       "neither 1 nor 2"},
      {{Kind::analytics, "ad_impression_abi_local", {{"ad_platform", std::string("local")}}},
       "expected 7"},
  };
  for (const Case& c : cases) {
    auto fault = AnalyticsCatalogue::Check(c.event);
    // Stops the test here when no fault was found, because the next line dereferences the result.
    ASSERT_TRUE(fault.has_value()) << c.event.name;
    EXPECT_NE(fault->find(c.fault), std::string::npos) << *fault;
  }
  // The counterpart to the faulty rows: a two-digit level number and no parameters is a valid
  // checkpoint.
  EXPECT_EQ(AnalyticsCatalogue::Check({Kind::analytics, "checkpoint_12", {}}), std::nullopt);
}

// Each event the built parts of the game send, from the moment that sends it, held to the
// catalogue: the names in order, and each one's parameters.
TEST(AnalyticsCatalogue, TheGameSendsItsEventsAsTheCatalogueHasThem) {
  // `before` may be null and runs ahead of the start-up frames, so that settings and preferences
  // are in place when the services start. `trigger` runs after the record is cleared, and
  // `expected` lists exactly what it must send, in order.
  struct Row {
    const char* moment;
    std::function<void(GameWorld&)> before;
    std::function<void(GameWorld&)> trigger;
    std::vector<std::string> expected;
  };
  auto network = [](GameWorld& g) -> Network& { return g.world->Get<Network>(); };
  // Used by the rows that show an interstitial or a banner. The rewarded rows do without it.
  auto passLevelBegin = [](GameWorld& g) {
    g.world->Get<engine::Preferences>().SetInt("PassLevelBegin", 1);
  };
  const Row rows[] = {
      {"a coin change",
       nullptr,
       [](GameWorld& g) { g.data->ChangeCoin(100, "claimItem"); },
       {"earn_virtual_currency"}},
      {"a coin spending",
       nullptr,
       [](GameWorld& g) { g.data->SpendCoin(150, "upgradeCharacter"); },
       {"spend_virtual_currency"}},
      {"the first pass of a level",
       nullptr,
       [](GameWorld& g) { g.data->NextLevel(3); },
       {"checkpoint_1", "af_level_achieved"}},
      {"the lose menu's claim",
       nullptr,
       [](GameWorld& g) {
         auto* lose = g.ui->Show<Tessary::UI::Lose>(false);
         // Puts the menu into its spinning state by hand, so no frames have to run before the
         // click.
         lose->spinning = true;
         lose->OnDeclineButtonClick();
       },
       {"earn_virtual_currency"}},
      {"an interstitial shown and dismissed",
       passLevelBegin,
       [&](GameWorld& g) {
         ThirdPartySDK::AdManager::Instance()->ShowInterstitialAd(Placement::LevelComplete);
         // Seven seconds cover the display, the dismissal and the request for the next ad, which
         // accounts for the two load events that end the list.
         g.Seconds(7);
       },
       {"ad_inter_show", "af_inters_displayed", "ad_impression_abi_local", "ad_revenue",
        "ad_inter_load", "af_inters_api_called"}},
      {"an interstitial that fails to load",
       [&](GameWorld& g) { network(g).settings.failLoad.insert(AdFormat::Interstitial); },
       // The first failure came during start-up; this is the retry 2 s later.
       [](GameWorld& g) { g.Seconds(3); },
       {"ad_inter_fail"}},
      {"an interstitial that fails to display",
       [&](GameWorld& g) {
         passLevelBegin(g);
         network(g).settings.failDisplay.insert(AdFormat::Interstitial);
       },
       [](GameWorld& g) {
         // Both show events are sent before the failure is known, so they are expected here too,
         // but no impression or revenue event follows them.
         ThirdPartySDK::AdManager::Instance()->ShowInterstitialAd(Placement::LevelComplete);
         g.Seconds(0.1f);
       },
       {"ad_inter_show", "af_inters_displayed", "ad_inter_fail"}},
      {"a rewarded ad clicked and watched",
       nullptr,
       [&](GameWorld& g) {
         ThirdPartySDK::AdManager::Instance()->ShowRewardedAd(Placement::Revive, nullptr);
         // These few frames let the ad appear, since the click below needs Showing() to return it.
         // The ten seconds afterwards let it play to its end, which brings the offer, complete and
         // next-load events.
         g.Seconds(0.1f);
         network(g).Showing()->ClickLearnMore();
         g.Seconds(10);
       },
       {"af_rewarded_displayed", "ads_reward_show", "ad_impression_abi_local", "ad_revenue",
        "ads_reward_click", "ads_reward_offer", "ads_reward_complete", "af_rewarded_ad_completed",
        "af_rewarded_api_called"}},
      {"a rewarded ad that fails to display",
       [&](GameWorld& g) { network(g).settings.failDisplay.insert(AdFormat::Rewarded); },
       [](GameWorld& g) {
         // Unlike the interstitial, a rewarded ad that fails to display sends only the af_ display
         // event before the failure; ads_reward_show is left out.
         ThirdPartySDK::AdManager::Instance()->ShowRewardedAd(Placement::X3Reward, nullptr);
         g.Seconds(0.1f);
       },
       {"af_rewarded_displayed", "ads_reward_fail"}},
      {"a banner shown",
       passLevelBegin,
       [](GameWorld& g) {
         // A banner has no show event of its own, so only the impression and its revenue are
         // expected.
         ThirdPartySDK::AdManager::Instance()->ShowBanner();
         g.Seconds(0.1f);
       },
       {"ad_impression_abi_local", "ad_revenue"}},
      // The win menu records the first pass of the level, then reports the win.
      {"the win menu",
       nullptr,
       [](GameWorld& g) { g.ui->Show<Valdrin::UI::MenuWin>(false); },
       {"checkpoint_1", "af_level_achieved", "level_complete"}},
      {"the lose menu",
       nullptr,
       [](GameWorld& g) { g.ui->Show<Valdrin::UI::MenuLose>(false); },
       {"level_fail"}},
      {"the catalogue's own calls for the parts still to come",
       nullptr,
       [](GameWorld& g) {
         // Calls the event functions directly, because no other row sends the tutorial event. Its
         // two ids, 1 and 2, are the ones the catalogue accepts.
         ThirdPartySDK::AnalyticsEvents::LevelComplete(*g.world, 4, 3);
         ThirdPartySDK::AnalyticsEvents::LevelFail(*g.world, 4, 2);
         ThirdPartySDK::AnalyticsEvents::AfTutorialCompletion(*g.world, 1);
         ThirdPartySDK::AnalyticsEvents::AfTutorialCompletion(*g.world, 2);
       },
       {"level_complete", "level_fail", "af_tutorial_completion", "af_tutorial_completion"}},
  };
  for (const Row& row : rows) {
    // Adds the row's moment to any failure below, which would otherwise not say which row it came
    // from.
    SCOPED_TRACE(row.moment);
    // A new game for each row keeps preferences, coins and forced ad failures from reaching the
    // next one.
    GameWorld g;
    g.SetUp();
    if (row.before) row.before(g);
    // Gives the services time to start and make their first loads, so those events fall before the
    // clear and not among the trigger's.
    g.Seconds(3);
    auto& analytics = g.world->Get<AnalyticsService>();
    // Must stay between the start-up frames and the trigger: earlier, level_start would show up in
    // every row; later, the events under test would be lost.
    analytics.ClearSent();
    row.trigger(g);
    std::vector<std::string> names;
    for (const Event& e : analytics.Sent()) {
      names.push_back(e.name);
      // A fault here does not end the loop, so the name list is still compared and both kinds of
      // failure are reported together.
      EXPECT_EQ(AnalyticsCatalogue::Check(e), std::nullopt);
    }
    EXPECT_EQ(names, row.expected);
  }
}

// Covers the events that the table above throws away. level_start must be the very first event,
// with the level number as its key and an integer as its value, and it must not be repeated within
// the three seconds.
TEST(AnalyticsCatalogue, StartUpSendsLevelStartOnce) {
  GameWorld g;
  g.SetUp();
  g.Seconds(3);
  const auto& sent = g.world->Get<AnalyticsService>().Sent();
  // Guards the sent[0] access below, which would be out of range on an empty record.
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], (Event{Kind::analytics, "level_start", {{"0", 200LL}}}));
  EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                          [](const Event& e) { return e.name == "level_start"; }),
            1);
  for (const Event& e : sent) EXPECT_EQ(AnalyticsCatalogue::Check(e), std::nullopt);
}

}  // namespace
