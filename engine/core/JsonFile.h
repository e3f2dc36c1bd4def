#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Reads and parses a JSON file. Throws std::runtime_error naming the file when it cannot be read
// ("<path>: cannot be read") or is not valid JSON ("<path>: not valid JSON: <where and why>").
nlohmann::json LoadJsonFile(const std::string& path);

}  // namespace engine
