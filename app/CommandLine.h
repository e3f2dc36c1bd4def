#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/FrontEnd.h"
#include "game/wiring/GameApp.h"

namespace Valdrin::App {

// Everything the command line (or, in the browser, the page's URL query) asks for.
struct CommandLine {
  RunOptions run;
  FrontEndOptions frontEnd;
  // --check-assets: check this folder's records and sections, then quit.
  std::optional<std::string> checkAssets;
  // --render-section ID OUT.png and --render-level A:L DIR: draw sections to PNG, then quit.
  std::vector<std::string> renderSection;
  std::vector<std::string> renderLevel;
  // --bot-table FILE: the bot plays every authored level with each hero; the table goes to FILE.
  std::string botTable;
};

// Parses the program's options (--help lists them). Returns the exit status when the program
// should stop at once (help printed, or a bad option reported on `err`), else nothing.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& out,
                                    std::ostream& help, std::ostream& err);

// Runs what the parsed options ask for that needs no window: the asset check, the preferences
// dump or a headless run. Returns nothing when the game should open its window.
std::optional<int> RunWithoutWindow(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace Valdrin::App
