#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/JsonFile.h"

namespace fs = std::filesystem;

TEST(JsonFile, BadFilesAreReportedByNameNeverThrownRaw) {
  fs::path dir = fs::temp_directory_path() / ("valdrin-jsonfile-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"{\"a\": [1,}", "not valid JSON"},
      {"{\"a\": 1e999}", "not valid JSON"},  // a number no double can hold
  };
  for (const Case& c : cases) {
    std::string path = (dir / "recipe.json").string();
    std::ofstream(path) << c.text;
    try {
      engine::LoadJsonFile(path);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path + ": " + c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(engine::LoadJsonFile((dir / "missing.json").string()), std::runtime_error);
  fs::remove_all(dir);
}
