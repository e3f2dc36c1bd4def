#pragma once

#include <cstddef>

#include <map>
#include <string>
#include <vector>

#include <SDL.h>
#include <nlohmann/json_fwd.hpp>

namespace Valdrin::App {

// Which keys and gamepad buttons press which controls of the game (game/core/Controls.h and the
// UI navigation buttons). Kept as JSON in the data folder ("controls.json"), written with the
// defaults on first run; keys by SDL's names ("Space", "Left Shift", "A"), buttons by SDL's
// game-controller names ("a", "leftshoulder", "start", "lefttrigger").
struct Bindings {
  struct AxisKeys {
    std::vector<SDL_Scancode> negative, positive;
  };
  std::map<std::string, std::vector<SDL_Scancode>> keys;
  std::map<std::string, AxisKeys> keyAxes;
  // Triggers count as buttons pressed past half-way.
  std::map<std::string, std::vector<std::string>> pad;
  // Stick offsets below this (0..1) read as 0.
  float deadZone = 0.25f;

  static Bindings Defaults();
  // Entries that are not understood are reported in `problems` and skipped; the rest apply.
  static Bindings FromJson(const nlohmann::json& doc, std::vector<std::string>& problems);
  nlohmann::json ToJson() const;
  // The defaults take about 2 KB; a controls file past this is not one.
  static constexpr std::size_t kMaxFileBytes = 256 * 1024;
  // Problems reported one by one; the rest are counted.
  static constexpr std::size_t kMaxProblems = 20;
  // Reads the file, or writes the defaults to it when there is none. A file that is not valid
  // JSON (or nested too deep, too big, a directory, unreadable) is reported and left as it is,
  // and the defaults are used.
  static Bindings LoadOrCreate(const std::string& path, std::vector<std::string>& problems);
};

}  // namespace Valdrin::App
