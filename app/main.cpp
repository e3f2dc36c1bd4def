#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"

namespace {

std::string DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/valdrin";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/valdrin";
  return "valdrin-data";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Valdrin: a side-scrolling action game"};
  bool headless = false;
  int frames = -1;
  std::string dataDir = DefaultDataDir();
  unsigned long long seed = 0;
  bool seedGiven = false;
  bool dumpPrefs = false;
  app.add_flag("--headless", headless, "Run without a window or sound device, with deterministic time");
  app.add_option("--frames", frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", dataDir, "Folder where saves live")->capture_default_str();
  app.add_option("--seed", seed, "Seed of the random generator")->each([&](const std::string&) { seedGiven = true; });
  app.add_flag("--dump-prefs", dumpPrefs, "Print every stored key and its value (key, tab, value), then quit");
  CLI11_PARSE(app, argc, argv);

  engine::World world;
  auto& prefs = world.Provide(std::make_unique<engine::Preferences>(world, dataDir + "/prefs.sqlite3"));
  if (dumpPrefs) {
    for (auto& [key, value] : prefs.Dump()) std::printf("%s\t%s\n", key.c_str(), value.c_str());
    return 0;
  }
  world.time().deterministic = headless;
  if (seedGiven) world.random().Seed(seed);
  world.log().Info("Valdrin started: data in {}, {}", dataDir, headless ? "headless" : "windowed");
  int toRun = frames >= 0 ? frames : (headless ? 60 : 60);
  world.RunFrames(toRun);
  world.log().Info("Ran {} frames ({:.2f} s of game time)", toRun, world.time().TimeSinceStart());
  return 0;
}
