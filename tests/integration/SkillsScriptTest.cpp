#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace Valdrin {
namespace {

namespace fs = std::filesystem;

// tests/scripts/skills.input played by the program as documented, with its own options: the
// hero's skill and both starting items are used, and the run report counts them.
TEST(SkillsScript, TheScriptUsesTheSkillAndTheStartingItemsAndTheReportCountsThem) {
  fs::path dir = fs::temp_directory_path() / ("valdrin-skills-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string command = std::string("'") + VALDRIN_BIN + "' --headless --input-script '" +
                        VALDRIN_SOURCE_DIR + "/tests/scripts/skills.input' --data-dir '" +
                        (dir / "data").string() + "' --run-report '" +
                        (dir / "report.json").string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(dir / "report.json");
  nlohmann::json report = nlohmann::json::parse(in);
  fs::remove_all(dir);

  EXPECT_EQ(report["frames"], 480);
  EXPECT_EQ(report["skillUses"], 1);
  EXPECT_EQ(report["itemsUsed"], 3);
  EXPECT_EQ(report["itemsUsedByType"], (nlohmann::json{{"freezeBomb", 2}, {"health", 1}}));
  EXPECT_GT(report["heroHealth"].get<int>(), 0);
  EXPECT_GT(report["enemiesKilledTotal"].get<int>(), 0);
}

}  // namespace
}  // namespace Valdrin
