#include "engine/core/JsonFile.h"

#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

nlohmann::json LoadJsonFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {  // bad syntax, or a number out of range
    throw std::runtime_error(fmt::format("{}: not valid JSON: {}", path, e.what()));
  }
}

}  // namespace engine
