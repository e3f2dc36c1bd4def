/*
 * Plays the sample level twice in one process, for 360 and 480 frames, and checks the JSON report
 * that each run leaves on disk. Exact figures come from the short run, while the long one serves
 * to measure how the shot count grows.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/input/InputScript.h"
#include "game/wiring/GameApp.h"
#include "game/wiring/RunReportWriter.h"

namespace Valdrin {
namespace {

namespace fs = std::filesystem;

// The sample level played directly for `frames` frames, firing from frame 300 on.
nlohmann::json PlayAndReport(int frames, const fs::path& dir) {
  // Both runs share this folder, so clearing it keeps the second from starting on the first one's
  // data or reading its report.
  fs::remove_all(dir);
  RunOptions options;
  options.headless = true;
  options.dataDir = dir.string();
  options.level = std::pair{0, 0};
  options.runReport = (dir / "report.json").string();
  {
    // The inner scope destroys the app before the report is opened below.
    GameApp app(options);
    app.world().log().SetConsoleOutput(false);
    app.StartUp();
    app.world().Get<engine::InputScriptPlayer>().Play(
        engine::InputScript::Parse("300 press Fire\n", "fire"));
    for (int i = 0; i < frames; ++i) app.Frame(0);
  }
  std::ifstream in(dir / "report.json");
  return nlohmann::json::parse(in);
}

TEST(RunReport, TheFileWrittenAtTheEndHoldsTheFiguresOfThatRun) {
  fs::path dir = fs::temp_directory_path() / ("valdrin-run-report-" + std::to_string(::getpid()));
  nlohmann::json shortRun = PlayAndReport(360, dir);
  nlohmann::json longRun = PlayAndReport(480, dir);
  fs::remove_all(dir);

  EXPECT_EQ(shortRun["frames"], 360);
  // 360 frames at 60 a second make 6 s.
  EXPECT_NEAR(shortRun["gameTime"].get<double>(), 6.0, 1e-3);
  EXPECT_EQ(shortRun["state"], "gamePlay");
  EXPECT_EQ(shortRun["result"], "none");
  EXPECT_EQ(shortRun["act"], 0);
  // Luna Shadow's slingshot: one stone every 0.3 s while fire is held.
  int shortShots = shortRun["shotsFired"], longShots = longRun["shotsFired"];
  // Fire is held for 60 frames, or 1 s, which fits three or four intervals of 0.3 s.
  EXPECT_GE(shortShots, 3);
  EXPECT_LE(shortShots, 5);
  // The 120 extra frames add 2 s of fire: 2 / 0.3 gives at least six more stones.
  EXPECT_GE(longShots - shortShots, 6);
  EXPECT_EQ(shortRun["heroHealth"], shortRun["heroHealthMax"]);
  EXPECT_GT(shortRun["heroHealthMax"].get<int>(), 0);
  EXPECT_TRUE(shortRun["enemiesKilled"].is_object());
}

}  // namespace
}  // namespace Valdrin
