#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

// The committed menu walk (tests/scripts/menu-flow.input), run as the program with the command its
// header gives: from a first launch through the story, a first win, home, the campaign map (a
// passed level started from it and won again) and the hero screen's upgrade. The saves the
// program leaves, read back with --dump-prefs, show the level passed and the hero's level raised.
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(MenuFlowProgram, AFirstLaunchPlaysThroughTheMenusToAWinAndAnUpgrade) {
  fs::path dir = fs::temp_directory_path() / ("valdrin-menu-flow-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string bin = std::string("'") + VALDRIN_BIN + "'";
  std::string data = "'" + (dir / "data").string() + "'";
  std::string run = "cd '" + std::string(VALDRIN_SOURCE_DIR) + "' && " + bin +
                    " --headless --data-dir " + data +
                    " --input-script tests/scripts/menu-flow.input --frames 10900 >'" +
                    (dir / "run.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << ReadFile(dir / "run.txt");
  std::string log = ReadFile(dir / "run.txt");
  std::string dump = bin + " --data-dir " + data + " --dump-prefs >'" +
                     (dir / "prefs.txt").string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(dump.c_str()), 0);
  std::string prefs = ReadFile(dir / "prefs.txt");
  fs::remove_all(dir);

  // The screens in the order the script walks them.
  size_t at = 0;
  for (const char* state :
       {"GameState story", "GameState gamePlay", "GameState win", "GameState campaign",
        "GameState gamePlay", "GameState win", "GameState home", "GameState selectCharacter",
        "GameState home", "GameState campaign"}) {
    at = log.find(state, at);
    ASSERT_NE(at, std::string::npos) << state << " missing after the earlier screens:\n" << log;
    ++at;
  }

  std::map<std::string, nlohmann::json> stored;
  std::istringstream lines(prefs);
  for (std::string line; std::getline(lines, line);) {
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    nlohmann::json value = nlohmann::json::parse(line.substr(tab + 1), nullptr, false);
    stored[line.substr(0, tab)] = value;
  }
  ASSERT_TRUE(stored.count("campaignDataKey")) << prefs;
  const auto& levels = stored["campaignDataKey"]["levelCampaignDatas"];
  EXPECT_TRUE(levels[0]["hasPass"].get<bool>()) << "act 1, level 1 passed";
  EXPECT_GE(levels[0]["starAmount"].get<int>(), 1);
  EXPECT_FALSE(levels[1]["hasPass"].get<bool>()) << "level 2 is the current one";
  ASSERT_TRUE(stored.count("PlayerDataKey")) << prefs;
  const auto& hero = stored["PlayerDataKey"]["listCharacterUnlocker"][0];
  EXPECT_EQ(hero["charcterType"].get<int>(), 0) << "Luna Shadow";
  EXPECT_EQ(hero["level"].get<int>(), 1) << "the upgrade bought on the hero screen";
  EXPECT_TRUE(stored.count("UpgradeTutorial")) << "the hero screen's hint completed the tutorial";
}

}  // namespace
