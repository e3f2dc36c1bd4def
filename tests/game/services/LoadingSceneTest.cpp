/*
 * Plays the loading screen frame by frame up to the main scene. The bar takes five seconds; then
 * either the main scene opens at once or an app-open ad shows first and the scene waits for its
 * close, with a time limit. The tests stop just before and just after those moments, so their
 * durations add up to times close to 5 s and 8 s.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/services/LoadingSceneController.h"
#include "game/services/local/SponsorScreen.h"
#include "tests/game/GameFixture.h"
#include "tests/game/services/AdsFixture.h"

namespace {

using ThirdPartySDK::LoadingSceneController;

// The game as the program opens it: the loading screen, then "Boot" with the menus.
struct LoadingScreen : ::testing::Test {
  LoadingScreen() {
    engine::World& w = *game.world;
    engine::GameObject* core = w.CreateObject("GameCore");
    // The core has to outlive the change from "Loading" to "Boot", since the menus use the same
    // data.
    w.DontDestroyOnLoad(core);
    auto* dispatcher = core->AddComponent<Tessary::DesignPatterns::Observers::EventDispatcher>();
    game.data = core->AddComponent<Tessary::Data::DataManager>();
    game.data->eventDispatcher = dispatcher;
    Valdrin::SetUpGameBehindLoadingScreen(w, *core);
  }
  engine::World& world() { return *game.world; }
  LoadingSceneController* controller() {
    return world().FindObjectOfType<LoadingSceneController>();
  }
  ThirdPartySDK::StaticValue& flags() { return world().Get<ThirdPartySDK::StaticValue>(); }
  ThirdPartySDK::Local::LocalAdNetwork& network() {
    return world().Get<ThirdPartySDK::Local::LocalAdNetwork>();
  }
  // Remote configuration answers false (no file in memory); these runs turn the switch on as a
  // fetch would, before the bar is full.
  void EnableAppOpenAt(float seconds) {
    // Frames run before the switch is set, because a fetch that answered afterwards would put it
    // back to false.
    game.Seconds(seconds);
    flags().EnableAOA = true;
  }
  // Both parts are needed: the scene name shows the change, and the manager shows that the menus
  // were really built.
  bool InMainScene() { return world().ActiveScene() == "Boot" && Valdrin::GameManager::Existing(); }
  GameWorld game;
};

TEST_F(LoadingScreen, TheBarFillsOverFiveSecondsThenTheMainSceneTakesOver) {
  game.Seconds(0.1f);
  EXPECT_EQ(world().ActiveScene(), "Loading");
  EXPECT_EQ(Valdrin::GameManager::Existing(), nullptr)
      << "the menus wait behind the loading screen";
  // 2.5 s of 5 s have now passed, hence a bar at 0.5. The tolerance of 0.02 is 0.1 s, or 6 frames.
  game.Seconds(2.4f);
  ASSERT_NE(controller(), nullptr);
  EXPECT_NEAR(controller()->slider->value(), 0.5f, 0.02f);
  EXPECT_EQ(controller()->processPercentTxt->text,
            LoadingSceneController::PercentText(controller()->slider->value()));
  // The main scene is held back until the bar is done, so it cannot take over early.
  EXPECT_FALSE(controller()->asyncOperation->allowSceneActivation);
  // At 4.9 s the bar stands at 4.9 / 5, which is the 98% below. The next 0.15 s carry it past the
  // end.
  game.Seconds(2.4f);
  EXPECT_FALSE(InMainScene());
  EXPECT_EQ(controller()->processPercentTxt->text, "Loading 98%");
  // Remote configuration left app-open ads off: the main scene right after 100%.
  game.Seconds(0.15f);
  EXPECT_TRUE(InMainScene());
  game.Seconds(0.1f);
  EXPECT_EQ(Valdrin::GameManager::Existing()->CurrentGameState, GameState::story)
      << "a first launch";
  EXPECT_EQ(controller(), nullptr) << "the loading screen is gone with its scene";
}

TEST_F(LoadingScreen, NoAppOpenAdBeforeTheFirstLevelBeyondAnActsFirst) {
  EnableAppOpenAt(2);
  // 5.2 s in total, so the bar is full. The switch is on but PassLevelBegin was never set, and
  // that alone keeps the ad away.
  game.Seconds(3.2f);
  EXPECT_EQ(network().Showing(), nullptr);
  EXPECT_TRUE(InMainScene());
}

TEST_F(LoadingScreen, TheAppOpenAdShowsAndTheMainSceneFollowsItsClose) {
  world().Get<engine::Preferences>().SetInt("PassLevelBegin", 1);
  EnableAppOpenAt(2);
  // At 5.1 s the bar is full and the ad is up, while the main scene is still waiting.
  game.Seconds(3.1f);
  ASSERT_NE(network().Showing(), nullptr);
  EXPECT_EQ(network().Showing()->Format(), ThirdPartySDK::AdFormat::AppOpen);
  EXPECT_TRUE(controller()->endProcessPanel->activeSelf());
  EXPECT_FALSE(InMainScene());
  network().Showing()->TryClose();
  game.Seconds(0.05f);
  EXPECT_TRUE(InMainScene());
}

TEST_F(LoadingScreen, AnAdThatNeverReportsItsEndHoldsTheGameThreeSecondsAtMost) {
  world().Get<engine::Preferences>().SetInt("PassLevelBegin", 1);
  EnableAppOpenAt(2);
  game.Seconds(3.1f);
  ASSERT_NE(network().Showing(), nullptr);
  // As if the ad's close never came back.
  world().FindObjectOfType<ThirdPartySDK::AppOpen::AOAManager>()->onClose = nullptr;
  // The wait starts near 5 s, so its limit falls near 8 s. This reaches 7.9 s, just short of it,
  // and the next step reaches 8.2 s.
  game.Seconds(2.8f);
  EXPECT_FALSE(InMainScene());
  game.Seconds(0.3f);
  EXPECT_TRUE(InMainScene());
}

TEST(LoadingSceneController, PercentRoundsHalvesToEven) {
  // The eighths are exact in binary, so they give true halves: 12.5 goes down to 12, 37.5 up to 38
  // and 62.5 down to 62. The 87.4 is an ordinary rounding for comparison.
  const std::pair<float, const char*> cases[] = {{0, "Loading 0%"},       {0.125f, "Loading 12%"},
                                                 {0.375f, "Loading 38%"}, {0.625f, "Loading 62%"},
                                                 {0.874f, "Loading 87%"}, {1, "Loading 100%"}};
  for (auto [value, text] : cases)
    EXPECT_EQ(LoadingSceneController::PercentText(value), text) << value;
}

}  // namespace
