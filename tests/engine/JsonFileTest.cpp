/*
 * Checks that JSON loading reports bad input with the file's path in a runtime_error, and that a
 * folder of files merges into one object. Each test writes its inputs to a temporary folder named
 * after the process id, so that parallel runs do not share files, and removes it at the end.
 */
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
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(path) << c.text;
    try {
      engine::LoadJsonFile(path);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const std::runtime_error& e) {
      // Exceptions of nlohmann::json do not derive from runtime_error, so one that escaped
      // unwrapped would miss this handler and fail the test.
      EXPECT_NE(std::string(e.what()).find(path + ": " + c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(engine::LoadJsonFile((dir / "missing.json").string()), std::runtime_error);
  fs::remove_all(dir);
}

TEST(JsonFile, ABookMergesItsFilesAndRefusesAMemberDefinedTwice) {
  fs::path dir = fs::temp_directory_path() / ("valdrin-jsonbook-" + std::to_string(::getpid()));
  // Clears leftovers of an aborted run with the same process id, as stray files would join the
  // book.
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "a.json")
      << R"({"palette": {"ink": "#000000"}, "sprites": {"coin": {"size": [8, 8]}}})";
  std::ofstream(dir / "b.json") << R"({"sprites": {"gem": {"extends": "coin"}}})";
  // Not JSON, so the load below would throw if it took files without the json extension.
  std::ofstream(dir / "notes.txt") << "not part of the book";

  nlohmann::json book = engine::LoadJsonBook(dir.string());
  EXPECT_EQ(book["palette"]["ink"], "#000000");
  EXPECT_TRUE(book["sprites"].contains("coin"));
  EXPECT_EQ(book["sprites"]["gem"]["extends"], "coin")
      << "members of later files join the same object";

  std::ofstream(dir / "c.json") << R"({"sprites": {"coin": {"size": [4, 4]}}})";
  try {
    engine::LoadJsonBook(dir.string());
    ADD_FAILURE() << "a sprite defined twice was accepted";
  } catch (const std::runtime_error& e) {
    std::string what = e.what();
    // The message names the later file first, then the member as a JSON pointer, then the file
    // that had it already.
    EXPECT_NE(what.find("c.json: /sprites/coin is already defined in"), std::string::npos) << what;
    EXPECT_NE(what.find("a.json"), std::string::npos) << what;
  }
  // Removed so that the next failure can only come from d.json.
  fs::remove(dir / "c.json");
  std::ofstream(dir / "d.json") << R"({"sprites": [1, 2]})";
  EXPECT_THROW(engine::LoadJsonBook(dir.string()), std::runtime_error)
      << "a section that is not an object";
  fs::remove_all(dir);
}

// Every reader of the game's files goes through these two: what they refuse, each loader refuses.
TEST(JsonFile, OnlyRegularFilesOfBoundedSizeAndDepthAreParsed) {
  fs::path dir = fs::temp_directory_path() / ("valdrin-jsonlimits-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder.json");
  // The 65th opening bracket is the first past the limit of 64, hence byte 65 in the expected
  // message.
  std::ofstream(dir / "deep.json") << std::string(10000, '[') << std::string(10000, ']');
  // Brackets inside a string do not nest, so this file must parse.
  std::ofstream(dir / "deep-in-text.json") << "[\"" << std::string(10000, '[') << "\"]";
  // 2002 bytes are over the 1024 allowed below, and the message rounds them down to 1 KB.
  std::ofstream(dir / "big.json") << std::string(2000, ' ') << "{}";
  struct Case {
    std::string path;
    std::string message;  // empty: parsed
  } cases[] = {
      {(dir / "folder.json").string(), (dir / "folder.json").string() + ": is a directory"},
      {"/dev/zero", "/dev/zero: is not a regular file"},
      {(dir / "deep.json").string(),
       (dir / "deep.json").string() +
           ": not valid JSON: [json.exception.parse_error.101] parse error at byte 65: "
           "nested more than 64 levels deep"},
      {(dir / "deep-in-text.json").string(), ""},
      {(dir / "big.json").string(),
       (dir / "big.json").string() + ": is 1 KB, over the 1 KB limit for tests"},
  };
  for (const Case& c : cases) {
    try {
      // The other files get 64 KB, enough for the 20000 bytes of deep.json, so it is refused for
      // its depth and not its size.
      engine::LoadJsonFile(c.path, 1024 * (c.path.find("big") != std::string::npos ? 1 : 64),
                           "tests");
      // Reached only when nothing was thrown, which is right just for the case with an empty
      // message.
      EXPECT_EQ(c.message, "") << c.path;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  fs::remove_all(dir);
}
