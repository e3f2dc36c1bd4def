#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Reads and parses a JSON file. Throws std::runtime_error naming the file when it cannot be read
// ("<path>: cannot be read") or is not valid JSON ("<path>: not valid JSON: <where and why>").
nlohmann::json LoadJsonFile(const std::string& path);

// A recipe book split over several files: every *.json in `folder`, in name order, merged one level
// deep, so each file may add members to the same top-level objects ("sprites", "palette",
// "effects", ...). A member defined by two files, or a top-level member that is not an object in
// every file that has it, throws std::runtime_error naming both places. A path that names a file
// loads that file alone.
nlohmann::json LoadJsonBook(const std::string& folder);

}  // namespace engine
