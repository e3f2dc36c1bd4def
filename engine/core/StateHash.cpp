/*
 * Combines the registered parts into one hash, computed afresh from their current figures on each
 * call.
 */
#include "engine/core/StateHash.h"

#include <fmt/format.h>

namespace engine {

void StateHash::Add(std::string name, Part part) {
  for (auto& [existing, p] : parts_)
    if (existing == name) {
      // The replacement keeps the first part's place, so the hashing order does not change.
      p = std::move(part);
      return;
    }
  parts_.emplace_back(std::move(name), std::move(part));
}

std::vector<std::string> StateHash::PartNames() const {
  std::vector<std::string> names;
  for (const auto& [name, part] : parts_) names.push_back(name);
  return names;
}

std::uint64_t StateHash::Compute() const {
  Hasher h;
  for (const auto& [name, part] : parts_) {
    h.Text(name);
    // An empty part still contributes its name.
    if (part) part(h);
  }
  return h.Value();
}

std::string StateHash::Line() const {
  return fmt::format("state-hash {:016x}", Compute());
}

}  // namespace engine
