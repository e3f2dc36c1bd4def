#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/FrontEnd.h"
#include "game/wiring/GameApp.h"

namespace Valdrin::App {

// What a recording (--record) carries besides the control changes: the options that shape the run,
// as header comments ("#! seed 42"), so that any reader of input scripts still takes the file and
// --input-script can start the same run from it.
struct ReplayHeader {
  std::optional<std::uint64_t> seed;
  bool sandbox = false;
  std::string hero;
  std::optional<std::pair<int, int>> level;
  std::optional<int> frames;
};

// The header lines of a script file; a damaged "#!" line throws std::runtime_error with
// FILE:LINE: what is wrong.
ReplayHeader ReadReplayHeader(const std::string& path);
// Options not given on the command line are taken from the header (`given` names those that were).
struct GivenOptions {
  bool seed = false, sandbox = false, hero = false, level = false, frames = false;
};
void ApplyReplayHeader(const ReplayHeader& header, const GivenOptions& given, RunOptions& run,
                       FrontEndOptions& frontEnd);

// The names a recording may hold: the game's controls and the UI navigation controls.
std::set<std::string, std::less<>> RecordableControls();
// Starts recording the run's controls and pointer events when --record asks for it.
void StartRecording(GameApp& app, const FrontEndOptions& options);
// Sends the input script's pointer lines to the UI, as the mouse and touch devices would.
void PlayScriptPointers(engine::World& world);
// Writes the recording (header and lines) to --record's file; false with `error` set when it
// cannot be written.
bool WriteRecording(GameApp& app, const RunOptions& run, const FrontEndOptions& options,
                    std::string& error);

}  // namespace Valdrin::App
