#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/World.h"
#include "game/config/HeroEnums.h"
#include "game/services/local/LocalAdSettings.h"

namespace Tessary::DesignPatterns::Observers {
class EventDispatcher;
}
namespace Tessary::Data {
class DataManager;
}

namespace Valdrin {

// What the command line asks of a run; shared by the headless program and the window front end.
struct RunOptions {
  // No window or sound device, fixed 1/60 s frames.
  bool headless = false;
  // Frames to run before quitting; negative: the default (kDefaultHeadlessFrames headless, until
  // the window closes otherwise).
  int frames = -1;
  // Folder of the player's saves; empty means DefaultDataDir().
  std::string dataDir;
  std::optional<std::uint64_t> seed;
  bool dumpPrefs = false;
  // Lines below this level are dropped.
  engine::LogLevel logLevel = engine::LogLevel::Info;
  // Folder of the authored records and sections.
  std::string assetsDir = VALDRIN_ASSETS_DIR;
  // Act and level (0-based) to play at once, skipping the menus (--level ACT:LEVEL).
  std::optional<std::pair<int, int>> level;
  // With `level`: its sections must exist and be free of errors too (the command line asks it;
  // tests may start a level whose sections are still being authored).
  bool levelMustBuild = false;
  // The front end's sandbox map takes the place of the menus (--sandbox).
  bool sandbox = false;
  // The local ad network's mode (--ads on|off|fail); unset: the data folder's ads.json decides.
  std::optional<ThirdPartySDK::Local::LocalAdSettings::Mode> ads;
  // Where the run report goes when the run ends (--run-report FILE); empty: none.
  std::string runReport;
  // With `level`: the hero to play instead of the saved choice (--level A:L --hero NAME).
  std::optional<CharacterType> hero;
  // The bot plays the level (--autoplay); a headless run stops once the level is over.
  bool autoplay = false;
  // Reload section files that change on disk while the game runs (--watch).
  bool watch = false;
};

// Frames a headless --autoplay run gives the bot when --frames does not say: ten minutes.
inline constexpr int kAutoplayFrames = 60 * 60 * 10;

inline constexpr int kDefaultHeadlessFrames = 60;

// "ACT:LEVEL", two whole numbers from 0 that fit an int; nothing for any other text.
std::optional<std::pair<int, int>> ParseLevelOption(std::string_view text);

// $XDG_DATA_HOME/valdrin, else ~/.local/share/valdrin, else ./valdrin-data.
std::string DefaultDataDir();
// The stored-preferences file inside a data folder.
std::string PreferencesPath(const std::string& dataDir);

// One run of the game: the World with the on-disk preferences, the seeded generator and the
// time mode of the options, and the objects that live for the whole run.
class GameApp {
 public:
  explicit GameApp(RunOptions options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  engine::World& world() { return *world_; }
  const RunOptions& options() const { return options_; }
  const std::string& dataDir() const { return dataDir_; }

  // Creates the run-long core objects (the event bus and the DataManager on "GameCore", kept
  // across scene loads), reads the authored records and loads the saved ones. Writes one line per
  // step to `report` when given. Runs once; later calls do nothing. Bad content, and a `level` the
  // campaign does not have (or whose sections cannot be built), throw std::runtime_error listing
  // every problem, before any object is created and before anything is saved.
  void StartUp(std::ostream* report = nullptr);
  Tessary::DesignPatterns::Observers::EventDispatcher* eventDispatcher() const;
  Tessary::Data::DataManager* dataManager() const;

  // One frame; `realDeltaSeconds` is ignored when headless.
  void Frame(float realDeltaSeconds) { world_->Tick(realDeltaSeconds); }

 private:
  RunOptions options_;
  std::string dataDir_;
  std::unique_ptr<engine::World> world_;
  engine::Ref<engine::GameObject> core_;
  bool started_ = false;
};

// Prints every stored key and value as "key<TAB>value" lines to `out`. Never writes: a data folder
// without a store prints nothing (and creates nothing); a damaged store or one of another program
// is left as it is, reported to `err`, with status 1. Returns the process exit status.
int DumpPreferences(const RunOptions& options, std::ostream& out, std::ostream& err);
// Builds the World, runs the start-up and the frames without a window, and prints what it did.
// Returns the process exit status.
int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Valdrin
