#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace Valdrin {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The command the kraken's level documents, run as the program: the script alone (it carries the
// level, seed and frames) plays the fight to the win, and the report names the boss.
TEST(KrakenLevelProgram, TheScriptAlonePlaysTheKrakensLevelToTheWin) {
  fs::path home = fs::temp_directory_path() / ("valdrin-kraken-" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::create_directories(home);
  std::string command =
      "cd '" + std::string(VALDRIN_SOURCE_DIR) + "' && HOME='" + home.string() +
      "' XDG_DATA_HOME='" + (home / "xdg").string() + "' '" + std::string(VALDRIN_BIN) +
      "' --headless --input-script tests/scripts/kraken-boss.input --run-report '" +
      (home / "R.json").string() + "' >'" + (home / "out.txt").string() + "' 2>&1";
  int status = std::system(command.c_str());
  std::string output = ReadFile(home / "out.txt");
  std::string report = ReadFile(home / "R.json");
  fs::remove_all(home);
  ASSERT_EQ(status, 0) << output;
  auto r = nlohmann::json::parse(report, nullptr, false);
  ASSERT_TRUE(r.is_object()) << report;
  EXPECT_EQ(r.value("result", ""), "win") << report;
  EXPECT_EQ(r.value("act", -1), 2);
  EXPECT_EQ(r.value("level", -1), 4);
  ASSERT_TRUE(r.contains("boss")) << report;
  EXPECT_EQ(r["boss"].value("name", ""), "Kraken");
  double kill = r["boss"].value("timeToKill", 0.0);
  EXPECT_GT(kill, 10) << report;
  EXPECT_LT(kill, r.value("gameTime", 0.0));
  EXPECT_EQ(r["enemiesKilled"].value("boss3", 0), 1) << report;
}

}  // namespace
}  // namespace Valdrin
