#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/NavigationControls.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"
#include "game/level/LevelController.h"
#include "game/level/SectionController.h"
#include "game/player/CharacterBase.h"
#include "game/services/local/LocalAdNetwork.h"
#include "game/ui/menus/PopupTry.h"
#include "game/wiring/GameApp.h"

// How a level opens: the act title once per installation on an act's first level, and the hero
// trials of the campaign levels that offer them. Runs levels directly (`--level`), which opens
// them as the campaign does.
namespace Valdrin {
namespace {

namespace fs = std::filesystem;

struct LevelStart : ::testing::Test {
  LevelStart() {
    dataDir = fs::temp_directory_path() /
              ("valdrin-level-start-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dataDir);
  }
  ~LevelStart() override { fs::remove_all(dataDir); }

  struct Run {
    std::unique_ptr<GameApp> app;
    std::unique_ptr<engine::LogCapture> log;
    bool Logged(const std::string& line) const { return log->Contains(line); }
    Tessary::UI::UIManager* Windows() const { return GameManager::Existing()->uiManager.Get(); }
    std::vector<Player::Controller::CharacterBase*> Heroes() const {
      return app->world().FindObjectsOfType<Player::Controller::CharacterBase>();
    }
    void Seconds(float s) {
      for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) app->Frame(0);
    }
    bool LoggedStartingWith(const std::string& prefix) const {
      for (auto& l : log->Lines())
        if (l.text.rfind(prefix, 0) == 0) return true;
      return false;
    }
  };

  // Starts act:level and runs three seconds, enough for the act title's two seconds and the
  // transition.
  Run Play(int act, int level, std::optional<CharacterType> owned = std::nullopt) {
    RunOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.level = std::pair{act, level};
    Run run{std::make_unique<GameApp>(options), nullptr};
    run.app->world().log().SetConsoleOutput(false);
    run.log = std::make_unique<engine::LogCapture>(run.app->world().log());
    run.app->StartUp();
    if (owned) run.app->dataManager()->UnlockAndSetCharacter(*owned);
    for (int i = 0; i < 180; ++i) run.app->Frame(0);
    return run;
  }

  static float Alpha(const Tessary::UI::Window& w) {
    return w.GetComponent<engine::CanvasGroup>()->alpha;
  }

  fs::path dataDir;
};

TEST_F(LevelStart, ActTitleShowsOnceOnTheFirstLevelOfAnAct) {
  {
    Run first = Play(0, 0);
    EXPECT_TRUE(first.Logged("Act title: Overgrown Forest"));
    EXPECT_EQ(first.app->world().Get<engine::Preferences>().GetInt("ShowAct0"), 1);
  }
  Run again = Play(0, 0);
  EXPECT_FALSE(again.LoggedStartingWith("Act title:")) << "replaying shows only the transition";
}

TEST_F(LevelStart, CampaignLevelsOfferTheirTrialHeroUnlessOwned) {
  struct Case {
    int level;
    std::optional<CharacterType> owned;
    const char* offered;  // null: no trial
  };
  const Case cases[] = {
      {1, std::nullopt, "Nova"},          {1, CharacterType::Nova, nullptr},
      {2, std::nullopt, nullptr},         {3, std::nullopt, "Nova"},
      {4, std::nullopt, "SergeantSteel"}, {4, CharacterType::SergeantSteel, nullptr},
  };
  for (const Case& c : cases) {
    fs::remove_all(dataDir);
    Run run = Play(0, c.level, c.owned);
    SCOPED_TRACE("campaign level " + std::to_string(c.level));
    auto* trial = run.Windows()->GetPopUp<UI::PopupTry>();
    if (c.offered) {
      EXPECT_TRUE(trial->gameObject().activeSelf());
      EXPECT_EQ(EnumName(trial->characterTry), std::string(c.offered));
    } else {
      EXPECT_FALSE(trial->gameObject().activeSelf());
    }
    EXPECT_FALSE(run.LoggedStartingWith("Act title:"))
        << "only an act's first level shows its title";
  }
}

// Leaving a level during its opening transition frees the level controller while the transition
// popup (which lives as long as the run) still holds the action it was given.
TEST_F(LevelStart, LeavingDuringTheOpeningTransitionRunsNothingOfTheLevelLeft) {
  RunOptions options;
  options.headless = true;
  options.dataDir = dataDir.string();
  GameApp app(options);
  app.world().log().SetConsoleOutput(false);
  app.StartUp();
  app.dataManager()->HasShowStory(true);
  app.world().Get<engine::Preferences>().SetInt("ShowAct0", 1);
  // The menus come after the loading screen (5 s).
  for (int i = 0; i < 400 && !GameManager::Existing(); ++i) app.Frame(0);
  app.Frame(0);
  GameManager* gm = GameManager::Existing();
  ASSERT_NE(gm, nullptr);
  gm->UpdateState(GameState::gamePlay);
  for (int i = 0; i < 3; ++i) app.Frame(0);
  ASSERT_NE(app.world().FindObjectOfType<Maps::LevelController>(), nullptr);
  gm->UpdateState(GameState::home);
  for (int i = 0; i < 120; ++i) app.Frame(0);
  EXPECT_EQ(app.world().ActiveScene(), "Boot");
  EXPECT_EQ(app.world().FindObjectOfType<Player::Controller::CharacterBase>(true), nullptr)
      << "no hero for a level left";
  EXPECT_EQ(app.world().FindObjectOfType<Maps::SectionController>(true), nullptr);
}

// The trial offer outlives the opening transition (which closes every popup when it ends) and
// declines by itself about five seconds after it opened; the answer builds exactly one hero.
TEST_F(LevelStart, TrialOfferDeclinesByItselfAndBuildsTheOwnHeroOnce) {
  Run run = Play(0, 1);  // 3 s in; the offer opened 0.2 s in
  auto* trial = run.Windows()->GetPopUp<UI::PopupTry>();
  ASSERT_TRUE(trial->gameObject().activeSelf());
  EXPECT_TRUE(run.Heroes().empty());
  run.Seconds(1.9f);
  EXPECT_TRUE(trial->gameObject().activeSelf());
  run.Seconds(0.5f);
  EXPECT_TRUE(trial->Answered());
  run.Seconds(1);
  EXPECT_FALSE(trial->gameObject().activeSelf()) << "the offer closes as it declines";
  EXPECT_FALSE(run.Windows()->AnyPopUpOpen()) << "nothing left open over the level";
  ASSERT_EQ(run.Heroes().size(), 1u);
  EXPECT_EQ(run.Heroes()[0]->characterData.characterType, CharacterType::LunaShadow);
}

// Back pressed again and again (every 20 frames, as a bot or an impatient player does) while the
// offer its countdown declined fades out neither starts its fade over nor keeps it up: it is gone
// within its 0.6 s out-animation, and the keys reach the level screen again.
TEST_F(LevelStart, ADeclinedTrialOfferClosesUnderRepeatedBack) {
  Run run = Play(0, 1);
  auto* trial = run.Windows()->GetPopUp<UI::PopupTry>();
  ASSERT_TRUE(trial->gameObject().activeSelf());
  for (int i = 0; i < 300 && !trial->Answered(); ++i) run.app->Frame(0);
  ASSERT_TRUE(trial->Answered()) << "the countdown declines";
  auto& input = run.app->world().Get<engine::Input>();
  for (int i = 0; i < 48; ++i) {
    input.SetButton(engine::NavigationControls::kCancel, i % 20 == 0);
    run.app->Frame(0);
  }
  EXPECT_FALSE(trial->gameObject().activeSelf()) << "alpha " << Alpha(*trial);
  EXPECT_FALSE(run.Windows()->AnyPopUpOpen());
  run.Seconds(1);
  ASSERT_EQ(run.Heroes().size(), 1u);
}

// The reward of the trial ad, even when earned after the five seconds, builds the trial hero and
// only it; the saved hero does not change.
TEST_F(LevelStart, TrialAdRewardBuildsTheTrialHeroOnlyForThisLevel) {
  Run run = Play(0, 1);
  auto* trial = run.Windows()->GetPopUp<UI::PopupTry>();
  ASSERT_TRUE(trial->gameObject().activeSelf());
  trial->OnTry();
  auto& network = run.app->world().Get<ThirdPartySDK::Local::LocalAdNetwork>();
  ASSERT_NE(network.Showing(), nullptr);
  run.Seconds(4);  // past the countdown, under the ad
  EXPECT_TRUE(run.Heroes().empty());
  network.Showing()->WatchToEnd();
  run.Seconds(1);
  ASSERT_EQ(run.Heroes().size(), 1u);
  EXPECT_EQ(run.Heroes()[0]->characterData.characterType, CharacterType::Nova);
  EXPECT_FALSE(run.app->dataManager()->HasUnlockCharacter(CharacterType::Nova));
  EXPECT_EQ(run.app->dataManager()->GetCurrentCharacter()->charcterType, CharacterType::LunaShadow);
}

}  // namespace
}  // namespace Valdrin
