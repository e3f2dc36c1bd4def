#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "game/core/GameApp.h"

int main(int argc, char** argv) {
  CLI::App app{"Valdrin: a side-scrolling action game"};
  Valdrin::RunOptions options;
  options.dataDir = Valdrin::DefaultDataDir();
  unsigned long long seed = 0;
  app.add_flag("--headless", options.headless, "Run without a window or sound device, with deterministic time");
  app.add_option("--frames", options.frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", options.dataDir, "Folder where saves live")->capture_default_str();
  auto* seedOption = app.add_option("--seed", seed, "Seed of the random generator");
  app.add_flag("--dump-prefs", options.dumpPrefs, "Print every stored key and its value (key, tab, value), then quit");
  CLI11_PARSE(app, argc, argv);
  if (seedOption->count() > 0) options.seed = seed;

  if (options.dumpPrefs) return Valdrin::DumpPreferences(options, std::cout, std::cerr);
  return Valdrin::RunHeadless(options, std::cout, std::cerr);
}
