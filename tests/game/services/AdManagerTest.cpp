/*
 * Runs the ad manager against a local ad network and checks what shows, which callbacks run, and
 * which log lines and analytics events result. The usual path is to adjust the network's settings,
 * build the world, let some seconds pass for consent and loading, and then make a show request.
 * PassLevelBegin and the EnableAOA flag gate some formats, so tests set them explicitly. Waits are
 * simulated time, which lets retries of over a minute and ads of several seconds be stepped
 * through exactly. The last test places an ad over the real game UI to check who receives Back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/input/NavigationControls.h"
#include "game/core/Controls.h"
#include "game/ui/menus/PopupSetting.h"
#include "tests/game/GameFixture.h"
#include "tests/game/services/AdsFixture.h"

namespace {

using ThirdPartySDK::AdFormat;
using ThirdPartySDK::Placement;
using Mode = ThirdPartySDK::Local::LocalAdSettings::Mode;

// AdsWorld is a base beside the gtest fixture, so a test can also create further independent
// worlds of the same kind in its body.
struct AdManagerTest : AdsWorld, ::testing::Test {};

TEST_F(AdManagerTest, RewardedRequestsAnswerWhetherAnAdShows) {
  struct Case {
    bool passLevelBegin;
    bool loaded;
  };
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    // A new world for each case keeps a stored PassLevelBegin or a loaded ad from carrying over to
    // the next combination.
    AdsWorld fresh;
    fresh.Build();
    // Set before any time passes, so the load that would finish within the next 1.5 s fails.
    if (!c.loaded) fresh.network().settings.failLoad.insert(AdFormat::Rewarded);
    if (c.passLevelBegin) fresh.PassLevelBegin();
    fresh.Seconds(1.5f);
    int rewards = 0;
    bool shown = fresh.ads->ShowRewardedAd(Placement::Revive, [&] { ++rewards; });
    SCOPED_TRACE(testing::Message()
                 << "PassLevelBegin " << c.passLevelBegin << ", loaded " << c.loaded);
    // With nothing loaded the answer is false even once PassLevelBegin is stored, so the caller
    // shows "No Ad to load!" instead of waiting on a reward that cannot come.
    EXPECT_EQ(shown, c.loaded);
    EXPECT_EQ(fresh.network().Showing() != nullptr, c.loaded);
    fresh.Seconds(10);
    EXPECT_EQ(rewards, c.loaded ? 1 : 0);
  }
}

TEST_F(AdManagerTest, TheRewardRunsOnlyOnTheRewardEvent) {
  Build();
  Seconds(1.5f);
  ClearEvents();
  int rewards = 0;
  ASSERT_TRUE(ads->ShowRewardedAd(Placement::X3Reward, [&] { ++rewards; }));
  EXPECT_TRUE(flags().isAdShowing);
  Seconds(3);
  ThirdPartySDK::Local::SponsorScreen* screen = network().Showing();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->TryClose()) << "a rewarded card cannot be closed before its reward";
  EXPECT_EQ(rewards, 0);
  // At 3 s the card still refuses to close; at 6.1 s the reward has run, and the 2 s after that
  // bring the dismissal.
  Seconds(3.1f);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(log->Contains("Rewarded ad received reward"));
  Seconds(2);
  EXPECT_EQ(network().Showing(), nullptr);
  EXPECT_TRUE(log->Contains("Rewarded ad dismissed"));
  EXPECT_FALSE(flags().isAdShowing) << "the reload after the dismissal clears the flag";
  // The order is part of the check. ClearEvents ran before the request, so index 1 of Sent() below
  // is ads_reward_show.
  EXPECT_EQ(EventNames(), (std::vector<std::string>{
                              "af_rewarded_displayed", "ads_reward_show", "ad_impression_abi_local",
                              "ad_revenue", "ads_reward_offer", "ads_reward_complete",
                              "af_rewarded_ad_completed", "af_rewarded_api_called"}));
  const auto& show = world.Get<ThirdPartySDK::AnalyticsService>().Sent()[1];
  ASSERT_EQ(show.parameters.size(), 1u);
  EXPECT_EQ(show.parameters[0].name, "X3Reward");
  // Watched and closed: the next one is loaded again, and its reward action replaces this one.
  int second = 0;
  ASSERT_TRUE(ads->ShowRewardedAd(Placement::Revive, [&] { ++second; }));
  network().Showing()->WatchToEnd();
  Seconds(0.1f);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(AdManagerTest, AFailedDisplayRunsNoRewardAndLoadsAgain) {
  Build();
  network().settings.failDisplay.insert(AdFormat::Rewarded);
  Seconds(1.5f);
  int rewards = 0;
  // The answer is true because an ad was loaded when asked; the failure comes afterwards, so a
  // caller cannot take true as a promise of a reward.
  EXPECT_TRUE(ads->ShowRewardedAd(Placement::TryCharacter, [&] { ++rewards; }));
  Seconds(0.1f);
  EXPECT_TRUE(log->Contains("Rewarded ad failed to display with error code: AdDisplayFailed"));
  const auto& sent = world.Get<ThirdPartySDK::AnalyticsService>().Sent();
  auto fail =
      std::find_if(sent.begin(), sent.end(), [](auto& e) { return e.name == "ads_reward_fail"; });
  // Has to stop the test here, since the lines below dereference the iterator.
  ASSERT_NE(fail, sent.end());
  EXPECT_EQ(fail->parameters[0].name, "TryCharacter");
  EXPECT_EQ(fail->parameters[0].value,
            ThirdPartySDK::AnalyticsService::Value(std::string("AdDisplayFailed")));
  // Long enough for the replacement ad to load, and for a wrongly granted reward to show up.
  Seconds(10);
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(mediation().IsRewardedAdReady());
}

TEST_F(AdManagerTest, BeforePassLevelBeginNoInterstitialBannerOrAppOpenShows) {
  Build();
  Seconds(2);
  // Switched on so that the app open request is held back by the missing PassLevelBegin and not by
  // this flag.
  flags().EnableAOA = true;
  ASSERT_TRUE(mediation().IsRewardedAdReady());
  EXPECT_FALSE(ads->ShowInterstitialAd(Placement::LevelComplete));
  int closed = 0;
  // The close action runs inside the call when no ad shows, so a caller waiting for it is not left
  // hanging.
  ads->ShowAOA([&] { ++closed; });
  EXPECT_EQ(closed, 1) << "the loading screen goes on at once";
  ads->ShowBanner();
  Seconds(2);
  EXPECT_EQ(network().Showing(), nullptr);
  EXPECT_FALSE(network().BannerVisible());

  PassLevelBegin();
  EXPECT_TRUE(ads->ShowInterstitialAd(Placement::LevelComplete));
  ASSERT_NE(network().Showing(), nullptr);
  EXPECT_EQ(network().Showing()->Format(), AdFormat::Interstitial);
  // True whether or not an ad was ready: the second request finds the unit showing.
  EXPECT_TRUE(ads->ShowInterstitialAd(Placement::LevelComplete));
  Seconds(6);
  EXPECT_EQ(network().Showing(), nullptr);
  // A count of one shows that the second request did not queue another interstitial behind the
  // first.
  EXPECT_EQ(log->Count("Interstitial dismissed"), 1u);
  ads->ShowBanner();
  Seconds(0.1f);
  EXPECT_TRUE(network().BannerVisible());
  ads->HideBanner();
  EXPECT_FALSE(network().BannerVisible());
}

TEST_F(AdManagerTest, FailedLoadsBackOffAndASuccessResetsTheWait) {
  Build();
  // With no load delay, the time between two failures is the retry wait alone.
  network().settings.loadDelay = 0;
  network().settings.failLoad.insert(AdFormat::Interstitial);
  std::vector<double> failures;
  world.log().AddSink([&](engine::LogLevel, std::string_view line) {
    if (line.starts_with("Interstitial failed to load"))
      failures.push_back(world.time().TimeSinceStart());
  });
  // The seven waits checked below add up to 190 s; the total of 194 s leaves room for the start
  // before the first failure and a small margin after the eighth.
  Seconds(1 + 2 + 4 + 8 + 16 + 32 + 64 + 64 + 3);
  ASSERT_GE(failures.size(), 8u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_NEAR(failures[i + 1] - failures[i], expected[i], 0.05) << "wait after failure " << i + 1;

  network().settings.failLoad.clear();
  // The longest wait is 64 s, so 65 s is sure to include the retry that now succeeds.
  Seconds(65);
  EXPECT_EQ(mediation().interstitialRetryAttempt, 0);
  ASSERT_TRUE(log->Contains("Interstitial loaded"));
  // After a success the first failure waits 2 s again.
  PassLevelBegin();
  network().settings.failLoad.insert(AdFormat::Interstitial);
  ads->ShowInterstitialAd(Placement::LevelComplete);
  network().Showing()->WatchToEnd();
  // Emptied before time runs again, so entry 0 is the first failure after the success and entry 1
  // follows it by the reset wait.
  failures.clear();
  Seconds(5);
  ASSERT_GE(failures.size(), 2u);
  EXPECT_NEAR(failures[1] - failures[0], 2, 0.05);
}

TEST_F(AdManagerTest, RetryDelaysDoubleUpToSixtyFourSeconds) {
  // The delay is 2 to the power of the attempt, held at 64: attempt 5 gives 32, attempt 6 gives 64
  // and attempt 7 stays at 64. The 2 s first wait seen in the back-off test corresponds to attempt
  // 1 here, not attempt 0.
  const float expected[] = {1, 2, 4, 8, 16, 32, 64, 64, 64};
  for (int attempt = 0; attempt < 9; ++attempt)
    EXPECT_EQ(ThirdPartySDK::Mediation::MediationAdsManager::RetryDelay(attempt),
              expected[attempt]);
}

struct AppOpenTest : AdsWorld, ::testing::Test {
  // Leaves an app open ad loaded and enabled. The flag is set after the two seconds because the
  // configuration's answer arrives in that time and would overwrite it.
  void Ready() {
    Build();
    Seconds(2);
    // As remote configuration would have it (it answered false: there is no file here).
    flags().EnableAOA = true;
    ASSERT_NE(aoa().appOpenAd, nullptr);
  }
  // Both reports are made without a frame between them, so a test can check the result straight
  // away.
  void GoAwayAndBack() {
    auto& notifier = world.Get<engine::AppStateNotifier>();
    notifier.Report(engine::AppState::Background);
    notifier.Report(engine::AppState::Foreground);
  }
  bool AppOpenShowing() {
    return network().Showing() && network().Showing()->Format() == AdFormat::AppOpen;
  }
};

TEST_F(AppOpenTest, ForegroundTwiceWithinTheCappingShowsOneAd) {
  Ready();
  GoAwayAndBack();
  EXPECT_TRUE(AppOpenShowing());
  EXPECT_TRUE(log->Contains("Showing app open ad."));
  network().Showing()->TryClose();
  Seconds(2);
  ASSERT_NE(aoa().appOpenAd, nullptr) << "a new ad loads after the close";
  GoAwayAndBack();
  EXPECT_FALSE(AppOpenShowing()) << "within 20 s of the last one";
  // Together with the 2 s before, 20.5 s have passed since the first ad. The refused return in
  // between must not restart the 20 s window, or this one would be refused too.
  Seconds(18.5f);
  GoAwayAndBack();
  EXPECT_TRUE(AppOpenShowing());
  EXPECT_EQ(log->Count("Showing app open ad."), 2u);
}

TEST_F(AppOpenTest, AnAdLoadedMoreThanFourHoursAgoIsNotShown) {
  Ready();
  // Moves the wall clock, not the world's time: the ad's age passes four hours by one second
  // without running any frames.
  world.Get<engine::WallClock>().Advance(std::chrono::hours(4) + std::chrono::seconds(1));
  GoAwayAndBack();
  EXPECT_FALSE(AppOpenShowing());
}

TEST_F(AppOpenTest, ForegroundIsIgnoredWhileRemoteConfigurationDisablesIt) {
  Ready();
  flags().EnableAOA = false;
  GoAwayAndBack();
  EXPECT_FALSE(AppOpenShowing());
  // The missing line shows that the handler leaves before it even logs the state change.
  EXPECT_FALSE(log->Contains("App State is"));
}

TEST_F(AppOpenTest, NotRightAfterAFullScreenAd) {
  Ready();
  PassLevelBegin();
  ads->ShowInterstitialAd(Placement::LevelComplete);
  network().Showing()->WatchToEnd();
  // The interstitial's reload clears isAdShowing; until then a return to the game shows nothing.
  flags().isAdShowing = true;
  GoAwayAndBack();
  EXPECT_FALSE(AppOpenShowing());
}

TEST_F(AppOpenTest, LoadingScreenAdRunsItsCloseActionWhenItCloses) {
  Ready();
  PassLevelBegin();
  int closed = 0;
  ads->ShowAOA([&] { ++closed; });
  ASSERT_TRUE(AppOpenShowing());
  // Unlike a request with nothing to show, an ad on screen holds the action back until it closes.
  EXPECT_EQ(closed, 0);
  Seconds(5);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(log->Contains("App open ad full screen content opened."));
  EXPECT_TRUE(log->Contains("App open ad recorded an impression."));
}

TEST_F(AppOpenTest, FailedLoadsTryThreeTimesPerSeries) {
  network().settings.failLoad.insert(AdFormat::AppOpen);
  Build();
  Seconds(10);
  // Ten seconds would allow more attempts, so a count of three shows that the series stops by
  // itself.
  EXPECT_EQ(log->Count("Loading app open ad."), 3u);
  EXPECT_EQ(aoa().tierIndex, 1);
  // The next series starts with the next show request, which has nothing to show.
  PassLevelBegin();
  flags().EnableAOA = true;
  int closed = 0;
  ads->ShowAOA([&] { ++closed; });
  EXPECT_EQ(closed, 1);
  Seconds(10);
  // Three more attempts on top of the first three: the request started one full series, while its
  // own close action had already run.
  EXPECT_EQ(log->Count("Loading app open ad."), 6u);
}

TEST_F(AdManagerTest, AConsentErrorStillInitialisesAds) {
  // Set before Build, so that it is in place when the consent request is made.
  network().settings.consentError = true;
  Build();
  Seconds(2);
  EXPECT_TRUE(Logged("Consent information update failed"));
  EXPECT_TRUE(log->Contains("Loading app open ad."));
  EXPECT_NE(aoa().appOpenAd, nullptr);
}

TEST_F(AdManagerTest, TheConsentFormAsksOnceAndIsRemembered) {
  network().settings.consentRequired = true;
  Build();
  Seconds(1);
  ASSERT_NE(network().Consent(), nullptr);
  network().Consent()->Answer(true);
  // The default of -1 tells an answer that was never stored apart from a stored one.
  EXPECT_EQ(world.Get<engine::Preferences>().GetInt(std::string(Network::kConsentKey), -1), 1);
  // Stands for the next run of the program. It has preferences of its own, so the stored answer is
  // put in by hand.
  AdsWorld next;
  next.world.Get<engine::Preferences>().SetInt(std::string(Network::kConsentKey), 1);
  next.network().settings.consentRequired = true;
  next.Build();
  next.Seconds(1);
  EXPECT_EQ(next.network().Consent(), nullptr);
}

TEST_F(AdManagerTest, AdsModes) {
  struct Case {
    Mode mode;
    const char* logLine;
    bool rewardedReady;
  };
  for (Case c :
       {Case{Mode::on, "Rewarded ad loaded", true},
        Case{Mode::off, "Local ad network: advertising is off", false},
        Case{Mode::fail, "Rewarded ad failed to load with error code: NetworkError", false}}) {
    AdsWorld fresh;
    fresh.network().settings.mode = c.mode;
    fresh.Build();
    fresh.PassLevelBegin();
    fresh.Seconds(3);
    EXPECT_TRUE(fresh.Logged(c.logLine)) << c.logLine;
    // The reward action may be null here: the call is made for its answer alone.
    EXPECT_EQ(fresh.ads->ShowRewardedAd(Placement::Revive, nullptr), c.rewardedReady);
    if (c.mode != Mode::on) {
      EXPECT_EQ(fresh.aoa().appOpenAd, nullptr);
    }
  }
}

TEST_F(AdManagerTest, ABannerRevenueNoticeMakesOneReportOfEachKind) {
  Build();
  PassLevelBegin();
  Seconds(2);
  // Drops the events of the start, so that the two entries counted below both come from the
  // banner.
  ClearEvents();
  ads->ShowBanner();
  Seconds(0.1f);
  const auto& sent = world.Get<ThirdPartySDK::AnalyticsService>().Sent();
  ASSERT_EQ(sent.size(), 2u);
  using Value = ThirdPartySDK::AnalyticsService::Value;
  EXPECT_EQ(sent[0].kind, ThirdPartySDK::AnalyticsService::Kind::analytics);
  EXPECT_EQ(sent[0].name, "ad_impression_abi_local");
  std::vector<std::string> names;
  for (auto& p : sent[0].parameters) names.push_back(p.name);
  // The order matters as well as the names, because the checks below read ad_format, value and
  // currency by index 3, 5 and 6.
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                             "ad_format", "placement", "value", "currency"}));
  double revenue = std::get<double>(sent[0].parameters[5].value);
  EXPECT_GT(revenue, 0);
  EXPECT_EQ(sent[0].parameters[3].value, Value(std::string("BANNER")));
  EXPECT_EQ(sent[0].parameters[6].value, Value(std::string("USD")));
  EXPECT_EQ(sent[1].kind, ThirdPartySDK::AnalyticsService::Kind::attribution);
  EXPECT_EQ(std::get<double>(sent[1].parameters[2].value), revenue);
  // The attribution report carries the revenue twice, as a number and as text; the text needs
  // enough digits to parse back to exactly the same double.
  EXPECT_EQ(std::stod(std::get<std::string>(sent[1].parameters[9].value)), revenue);
  EXPECT_TRUE(log->Contains("Banner ad revenue paid"));
}

}  // namespace

namespace {

TEST(SponsorScreenOverTheGame, BackClosesOnlyTheAdAndOnlyWhenItMayClose) {
  GameWorld game;
  // This is a plain TEST without a fixture class, so nothing else calls SetUp.
  game.SetUp();
  game.Seconds(2);
  auto* popup = game.ui->ShowPopUp<Valdrin::UI::PopupSetting>();
  ASSERT_NE(popup, nullptr);
  game.Seconds(0.5f);
  int rewards = 0;
  ASSERT_TRUE(
      ThirdPartySDK::AdManager::Instance()->ShowRewardedAd(Placement::Revive, [&] { ++rewards; }));
  auto& network = game.world->Get<ThirdPartySDK::Local::LocalAdNetwork>();
  auto& input = game.world->Get<engine::Input>();
  // One frame with the button down and one with it up, so that each call counts as a separate
  // press.
  auto press = [&](std::string_view control) {
    input.SetButton(control, true);
    game.world->RunFrames(1);
    input.SetButton(control, false);
    game.world->RunFrames(1);
  };
  // Both keys that mean going back are tried, at a moment when the card may not close yet.
  press(engine::NavigationControls::kCancel);
  press(Valdrin::Controls::kBack);
  EXPECT_NE(network.Showing(), nullptr) << "a rewarded card stays until its reward";
  EXPECT_TRUE(popup->gameObject().activeSelf()) << "the key never reached the popup below";
  game.Seconds(6);
  EXPECT_EQ(rewards, 1);
  ASSERT_NE(network.Showing(), nullptr);
  // The reward has run, so the same key now closes the card, and this one press must not also
  // reach the popup.
  press(engine::NavigationControls::kCancel);
  EXPECT_EQ(network.Showing(), nullptr);
  EXPECT_TRUE(popup->gameObject().activeSelf());
  press(engine::NavigationControls::kCancel);
  game.Seconds(1);
  EXPECT_FALSE(popup->gameObject().activeSelf()) << "with the card gone, Back is the popup's again";
}

}  // namespace
