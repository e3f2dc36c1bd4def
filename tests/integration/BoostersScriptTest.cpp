/*
 * Plays a recorded input script through the whole game inside the test process, then inspects the
 * outcome. The pause has to be caught while frames run, since it is over by the end; the report,
 * the hero and the gameplay screen are read once after the last frame. The app starts up before
 * the script is loaded, and the script is set playing before the first frame.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "game/core/GameManager.h"
#include "game/core/RunReport.h"
#include "game/core/ui/UIManager.h"
#include "game/player/BoosterManager.h"
#include "game/player/CharacterBase.h"
#include "game/ui/GamePlay.h"
#include "game/ui/menus/BoosterClaimedRoot.h"
#include "game/ui/menus/PopUpSelectBooster.h"
#include "game/wiring/GameApp.h"

namespace Valdrin {
namespace {

namespace fs = std::filesystem;

// tests/scripts/boosters.input as its header runs it (seed 1, level 0:0, 700 frames): the hero
// jumps into the booster pickup, the keyboard chooses the middle card, and the fight goes on with
// it.
TEST(BoostersScript, TheKeyboardChoosesTheBoosterOfThePickupAndThePlayGoesOnWithIt) {
  fs::path dataDir = fs::temp_directory_path() /
                     ("valdrin-boosters-script-" + std::to_string(::getpid()));
  fs::remove_all(dataDir);
  RunOptions options;
  options.headless = true;
  options.dataDir = dataDir.string();
  // Seed and level must be those the script was made for: its inputs are fixed, so another course
  // of play would miss the pickup.
  options.seed = 1;
  options.level = std::pair{0, 0};
  auto app = std::make_unique<GameApp>(options);
  engine::World& world = app->world();
  world.log().SetConsoleOutput(false);
  app->StartUp();
  world.Get<engine::InputScriptPlayer>().Play(engine::InputScript::Load(
      std::string(VALDRIN_SOURCE_DIR) + "/tests/scripts/boosters.input"));
  GameManager* game = GameManager::Existing();
  // The loop below dereferences this pointer on every frame, so the test stops here if it is null.
  ASSERT_NE(game, nullptr);
  bool paused = false;
  for (int frame = 0; frame < 700; ++frame) {
    app->Frame(0);
    // The popup is looked up afresh each frame and may be null. Asking for an open popup and a
    // zero time scale in the same frame keeps a stop with another cause from counting.
    if (auto* popup = game->uiManager->GetPopUp<UI::PopUpSelectBooster>();
        popup && popup->gameObject().activeSelf() && world.time().timeScale == 0)
      paused = true;
  }
  EXPECT_TRUE(paused) << "the choice stops the game while it is open";

  const RunReport& report = ReportOf(world);
  EXPECT_EQ(report.NumberIn("pickupsByType", "booster"), 1);
  EXPECT_EQ(report.NumberIn("boostersClaimed", "Ricochet"), 1) << report.Json().dump();
  // The choice must also undo its own stop: time runs again, and the hero is alive and under
  // control.
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_EQ(game->CurrentGameState, GameState::gamePlay);
  auto* hero = Player::Controller::CharacterBase::instance();
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(hero->Alive());
  EXPECT_FALSE(hero->disableControl);
  // The bouncing shots took the first beetle and the one behind it.
  EXPECT_GE(report.NumberIn("enemiesKilled", "enemyA1"), 2) << report.Json().dump();
  // The gameplay screen shows the claim.
  auto* claimed =
      game->uiManager->GetView<UI::GamePlay>()->GetComponentInChildren<UI::BoosterClaimedRoot>();
  ASSERT_NE(claimed, nullptr);
  int rows = 0;
  // A row marked for destruction can still be among the children, so it adds 0 and a live one adds
  // 1: two children with one being destroyed count as 1.
  for (auto* row : claimed->rootBoosterClaimed->transform().Children())
    rows += !row->gameObject().IsDestroying();
  EXPECT_EQ(rows, 1);

  // The app goes first, so its data folder is not deleted while it is still alive.
  app.reset();
  fs::remove_all(dataDir);
}

}  // namespace
}  // namespace Valdrin
