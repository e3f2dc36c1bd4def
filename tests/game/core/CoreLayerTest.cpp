#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

// game/core sits under the subsystems that use it: it includes only the engine, the configuration
// records, the saved data and itself. What it needs from above (the menus, the level's hero,
// analytics) comes through interfaces the start-up wiring sets, such as IGameScreens.
namespace {

namespace fs = std::filesystem;

TEST(CoreLayer, IncludesNothingFromTheSubsystemsAboveIt) {
  const std::regex include(R"(#include\s+"game/([a-z]+)/)");
  int files = 0;
  for (const auto& entry :
       fs::recursive_directory_iterator(fs::path(VALDRIN_SOURCE_DIR) / "game" / "core")) {
    if (!entry.is_regular_file()) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
      ++lineNo;
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      std::string folder = m[1];
      EXPECT_TRUE(folder == "core" || folder == "config" || folder == "data")
          << entry.path().filename().string() << ":" << lineNo << " includes game/" << folder;
    }
  }
  EXPECT_GT(files, 0) << "game/core was not found";
}

}  // namespace
