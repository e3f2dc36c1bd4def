#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace Valdrin {

// The run report of `--run-report FILE` (fields in app/README.md): the figures systems added to
// the World's RunReport, completed with what the wiring knows (the last GameState, the level, the
// result, game time, frames, kills by kind).
nlohmann::ordered_json BuildRunReport(engine::World& world);
// Writes it as one JSON object; false (with `error` set) when the file cannot be written.
bool WriteRunReport(engine::World& world, const std::string& path, std::string& error);

}  // namespace Valdrin
