#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/NavigationControls.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/RunReport.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"
#include "game/ui/menus/LevelInformation.h"
#include "game/ui/menus/MenuLose.h"
#include "game/ui/menus/MenuWin.h"
#include "game/ui/menus/PopupRevive.h"
#include "game/wiring/GameApp.h"

// A level as a player finishes it: through the home and campaign menus to the sample level, the
// sample script to the win, the win menu, and the saves; and a death in the pit to the revive
// popup and the lose menu.
namespace Valdrin {
namespace {

namespace fs = std::filesystem;

const std::string kScript = std::string(VALDRIN_SOURCE_DIR) + "/tests/scripts/sample-level.input";

struct EndLevelFlow : ::testing::Test {
  EndLevelFlow() {
    dataDir = fs::temp_directory_path() /
              ("valdrin-end-level-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dataDir);
  }
  ~EndLevelFlow() override {
    app.reset();
    fs::remove_all(dataDir);
  }

  void Start(std::optional<std::pair<int, int>> level, std::function<void()> beforeFirstFrame) {
    RunOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.seed = 7;
    options.level = level;
    app = std::make_unique<GameApp>(options);
    app->world().log().SetConsoleOutput(false);
    app->StartUp();
    if (beforeFirstFrame) beforeFirstFrame();
    // Through the menus, the game opens on the loading screen (5 s) first.
    if (!level)
      for (int i = 0; i < 400 && !GameManager::Existing(); ++i) app->Frame(0);
  }
  engine::World& world() { return app->world(); }
  GameManager* game() { return GameManager::Existing(); }
  // Runs frames until `done` holds (at most `limit`); returns whether it did.
  bool RunUntil(const std::function<bool()>& done, int limit = 20000) {
    for (int i = 0; i < limit && !done(); ++i) app->Frame(0);
    return done();
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) app->Frame(0);
  }
  // Enter on the focused control, as the keyboard does.
  void Submit() {
    auto& input = world().Get<engine::Input>();
    input.SetButton(std::string(engine::NavigationControls::kSubmit), true);
    app->Frame(0);
    input.SetButton(std::string(engine::NavigationControls::kSubmit), false);
    app->Frame(0);
  }
  std::string Prefs() {
    std::ostringstream out, err;
    RunOptions options;
    options.dataDir = dataDir.string();
    DumpPreferences(options, out, err);
    return out.str();
  }
  static std::string ToThePit() {
    std::ifstream in(kScript);
    std::string script;
    for (std::string line; std::getline(in, line);)
      if (line.find("# over the pit") == std::string::npos) script += line + "\n";
    return script;
  }

  fs::path dataDir;
  std::unique_ptr<GameApp> app;
};

TEST_F(EndLevelFlow, ThroughTheMenusTheSampleScriptWinsAndTheWinIsSaved) {
  // The upgrade tutorial done too: until then home opens with the shotgun's announcement on top.
  Start(std::nullopt, [&] {
    app->dataManager()->HasShowStory(true);
    app->dataManager()->HasShowUpgradeTutorial(true);
  });
  Seconds(1);
  Submit();  // home: Play
  ASSERT_TRUE(RunUntil([&] { return game()->CurrentGameState == GameState::campaign; }, 60));
  Seconds(1);
  Submit();  // campaign: Start, on the first level
  ASSERT_TRUE(RunUntil([&] { return game()->CurrentGameState == GameState::gamePlay; }, 60));
  world().Get<engine::InputScriptPlayer>().Play(engine::InputScript::Load(kScript));
  ASSERT_TRUE(RunUntil([&] { return game()->CurrentGameState == GameState::win; }));
  Seconds(1);

  auto* win = game()->uiManager->GetView<UI::MenuWin>();
  ASSERT_TRUE(win->gameObject().activeSelf());
  // The script fights its way through: the first level's enemy quest (3, 6, 10 kills) is judged
  // on its kills, and its reward (100 coins, 3 shotgun pieces) is scaled by those stars.
  int kills = ReportOf(world()).Json()["quest"]["progress"];
  EXPECT_GE(kills, 3) << "the script fights";
  int stars = kills >= 10 ? 3 : kills >= 6 ? 2 : 1;
  EXPECT_EQ(win->starAmount, stars) << kills << " kills";
  EXPECT_EQ(win->listStar[static_cast<size_t>(stars - 1)]->spriteId, "ui.star.on");
  int paid = UI::LevelInformation::CalculateReward(100, stars);
  int pieces = UI::LevelInformation::CalculateReward(3, stars);
  int coins = app->dataManager()->CurrencyData.coin;
  Submit();  // Continue
  Seconds(1);
  EXPECT_EQ(game()->CurrentGameState, GameState::processReward);
  EXPECT_EQ(app->dataManager()->CurrencyData.coin, coins + paid);

  std::string prefs = Prefs();
  auto line = [&](const std::string& key) {
    auto at = prefs.find(key + "\t");
    return at == std::string::npos
               ? nlohmann::json()
               : nlohmann::json::parse(
                     prefs.substr(at + key.size() + 1, prefs.find('\n', at) - at - key.size() - 1));
  };
  nlohmann::json campaign = line("campaignDataKey");
  ASSERT_TRUE(campaign.is_object()) << prefs;
  EXPECT_EQ(campaign["levelCampaignDatas"][0]["hasPass"], true);
  EXPECT_EQ(campaign["levelCampaignDatas"][0]["starAmount"], stars);
  EXPECT_EQ(campaign["levelCampaignDatas"][1]["hasPass"], false);
  nlohmann::json currency = line("currencyDataKey");
  EXPECT_EQ(currency["coin"], coins + paid);
  EXPECT_EQ(currency["shotgunPiece"], pieces);

  const auto& report = ReportOf(world()).Json();
  EXPECT_EQ(report["stars"], stars);
  EXPECT_EQ(report["quest"]["type"], "enemyQuest");
  EXPECT_EQ(report["quest"]["progress"], kills);
  EXPECT_EQ(report["rewards"]["coin"], paid);
}

TEST_F(EndLevelFlow, ADeathInThePitOpensTheReviveAndStandingIdleLosesTheLevel) {
  // The free first revive is behind this player: the popup counts down.
  Start(std::pair{0, 0}, [&] { app->dataManager()->HasShowFirstRevive(true); });
  world().Get<engine::InputScriptPlayer>().Play(engine::InputScript::Parse(ToThePit(), "pit"));
  app->Frame(0);  // the windows are collected on the first frame
  auto* revive = game()->uiManager->GetPopUp<UI::PopupRevive>();
  ASSERT_NE(revive, nullptr);
  ASSERT_TRUE(RunUntil([&] { return revive->gameObject().activeSelf(); }));
  EXPECT_TRUE(revive->CountingDown());
  EXPECT_EQ(game()->CurrentGameState, GameState::gamePlay);
  Seconds(9);
  EXPECT_EQ(game()->CurrentGameState, GameState::gamePlay);
  Seconds(1.5f);
  EXPECT_EQ(game()->CurrentGameState, GameState::lose);
  Seconds(1);
  EXPECT_TRUE(game()->uiManager->GetView<UI::MenuLose>()->gameObject().activeSelf());
  EXPECT_FALSE(game()->uiManager->AnyPopUpOpen());
  EXPECT_EQ(ReportOf(world()).Json()["stars"], 0);
}

TEST_F(EndLevelFlow, TheFirstDeathIsRevivedForFreeAndPlayGoesOn) {
  Start(std::pair{0, 0}, nullptr);
  world().Get<engine::InputScriptPlayer>().Play(engine::InputScript::Parse(ToThePit(), "pit"));
  app->Frame(0);  // the windows are collected on the first frame
  auto* revive = game()->uiManager->GetPopUp<UI::PopupRevive>();
  ASSERT_NE(revive, nullptr);
  ASSERT_TRUE(RunUntil([&] { return revive->gameObject().activeSelf(); }));
  EXPECT_FALSE(revive->CountingDown());
  Seconds(15);
  EXPECT_TRUE(revive->gameObject().activeSelf()) << "the free revive waits for the player";
  Submit();  // Revive
  Seconds(1);
  EXPECT_FALSE(revive->gameObject().activeSelf());
  EXPECT_EQ(game()->CurrentGameState, GameState::gamePlay);
  EXPECT_EQ(ReportOf(world()).Number("revives"), 1);
  EXPECT_TRUE(app->dataManager()->HasShowFirstRevive());
}

}  // namespace
}  // namespace Valdrin
