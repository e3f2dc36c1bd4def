#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A first launch as the committed script plays it (tests/scripts/first-launch.input): the story
// read to its end, the first level's tutorial steps each shown and done, the level won. Launched
// again on the same data folder, the level shows no tutorial.
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FirstLaunchProgram, ReadsTheStoryLearnsTheControlsWinsAndIsNotTaughtAgain) {
  fs::path dir = fs::temp_directory_path() / ("valdrin-first-launch-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string bin = std::string("'") + VALDRIN_BIN + "'";
  std::string data = " --data-dir '" + (dir / "data").string() + "'";
  std::string first = "cd '" + std::string(VALDRIN_SOURCE_DIR) + "' && " + bin + " --headless" +
                      data + " --input-script tests/scripts/first-launch.input >'" +
                      (dir / "first.txt").string() + "' 2>&1";
  std::string second = bin + " --headless" + data + " --level 0:0 --frames 600 >'" +
                       (dir / "second.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(first.c_str()), 0) << ReadFile(dir / "first.txt");
  ASSERT_EQ(std::system(second.c_str()), 0) << ReadFile(dir / "second.txt");
  std::string log = ReadFile(dir / "first.txt");
  std::string again = ReadFile(dir / "second.txt");
  fs::remove_all(dir);

  size_t at = 0;
  for (const char* line : {"GameState story", "GameState gamePlay", "Tutorial step joystick done",
                           "Tutorial step shoot done", "Tutorial step skill done",
                           "Tutorial step jump done", "GameState win"}) {
    at = log.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " missing after the earlier lines:\n" << log;
  }
  EXPECT_NE(again.find("GameState gamePlay"), std::string::npos) << again;
  EXPECT_EQ(again.find("Tutorial step"), std::string::npos) << again;
}

}  // namespace
