#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deeper than any file of the game needs; it keeps every reader of the parsed document (and the
// messages that quote parts of it) far from the end of the stack.
inline constexpr int kMaxJsonDepth = 64;
// What a recipe book's file may hold (the biggest is tens of KB).
inline constexpr std::size_t kMaxRecipeFileBytes = 4 * 1024 * 1024;

// Parses JSON text nested at most kMaxJsonDepth deep; a deeper text throws
// nlohmann::json::parse_error at the byte where the limit is passed, like any syntax error.
nlohmann::json ParseJson(std::string_view text);
// Throws nlohmann::json::parse_error when `text` nests deeper than `maxDepth`.
void CheckJsonDepth(std::string_view text, int maxDepth = kMaxJsonDepth);

// Reads and parses a JSON file of at most `maxBytes`. Throws std::runtime_error naming the file
// when it cannot be read (see ReadTextFile: missing, a directory, too big) or is not valid JSON
// ("<path>: not valid JSON: <where and why>").
nlohmann::json LoadJsonFile(const std::string& path, std::size_t maxBytes = kMaxRecipeFileBytes,
                            std::string_view kind = "recipe files");

// A recipe book split over several files: every *.json in `folder`, in name order, merged one level
// deep, so each file may add members to the same top-level objects ("sprites", "palette",
// "effects", ...). A member defined by two files, or a top-level member that is not an object in
// every file that has it, throws std::runtime_error naming both places. A path that names a file
// loads that file alone.
nlohmann::json LoadJsonBook(const std::string& folder);

}  // namespace engine
