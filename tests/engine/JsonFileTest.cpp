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

TEST(JsonFile, ABookMergesItsFilesAndRefusesAMemberDefinedTwice) {
  fs::path dir = fs::temp_directory_path() / ("valdrin-jsonbook-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "a.json") << R"({"palette": {"ink": "#000000"}, "sprites": {"coin": {"size": [8, 8]}}})";
  std::ofstream(dir / "b.json") << R"({"sprites": {"gem": {"extends": "coin"}}})";
  std::ofstream(dir / "notes.txt") << "not part of the book";

  nlohmann::json book = engine::LoadJsonBook(dir.string());
  EXPECT_EQ(book["palette"]["ink"], "#000000");
  EXPECT_TRUE(book["sprites"].contains("coin"));
  EXPECT_EQ(book["sprites"]["gem"]["extends"], "coin") << "members of later files join the same object";

  std::ofstream(dir / "c.json") << R"({"sprites": {"coin": {"size": [4, 4]}}})";
  try {
    engine::LoadJsonBook(dir.string());
    ADD_FAILURE() << "a sprite defined twice was accepted";
  } catch (const std::runtime_error& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("c.json: /sprites/coin is already defined in"), std::string::npos) << what;
    EXPECT_NE(what.find("a.json"), std::string::npos) << what;
  }
  fs::remove(dir / "c.json");
  std::ofstream(dir / "d.json") << R"({"sprites": [1, 2]})";
  EXPECT_THROW(engine::LoadJsonBook(dir.string()), std::runtime_error) << "a section that is not an object";
  fs::remove_all(dir);
}
