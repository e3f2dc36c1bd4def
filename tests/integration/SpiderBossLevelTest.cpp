#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The committed script alone (its options in its header) plays the Spider King's level (the
// mini-boss's tunnel, then the lair) to the win, as the documented command does, and the run report
// names the boss and its time to kill.
TEST(SpiderBossLevel, TheCommittedScriptAloneWinsTheLevelAndTheReportNamesTheBoss) {
  fs::path dir = fs::temp_directory_path() / ("valdrin-spider-boss-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string command = std::string("'") + VALDRIN_BIN + "' --headless --data-dir '" +
                        (dir / "data").string() + "' --input-script '" + VALDRIN_SOURCE_DIR +
                        "/tests/scripts/spider-boss.input' --run-report '" +
                        (dir / "report.json").string() + "' >'" + (dir / "out.txt").string() +
                        "' 2>&1";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in(dir / "report.json");
  ASSERT_TRUE(in) << "no run report";
  nlohmann::json report = nlohmann::json::parse(in);
  fs::remove_all(dir);

  EXPECT_EQ(report["act"], 1);
  EXPECT_EQ(report["level"], 4);
  EXPECT_EQ(report["result"], "win");
  EXPECT_EQ(report["boss"]["name"], "Spider King");
  EXPECT_GT(report["boss"]["timeToKill"].get<double>(), 10);
  EXPECT_LT(report["boss"]["timeToKill"].get<double>(), report["gameTime"].get<double>());
  EXPECT_EQ(report["enemiesKilled"]["miniBoss2"], 1) << "the tunnel's guard";
  EXPECT_EQ(report["enemiesKilled"]["boss2"], 1);
  EXPECT_GT(report["heroHealth"].get<int>(), 0);
}

}  // namespace
