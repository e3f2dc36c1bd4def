#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/FrontEnd.h"
#include "app/art/SpriteBook.h"
#include "engine/input/InputScript.h"
#include "app/Replay.h"
#include "game/config/AssetCheck.h"
#include "game/core/Controls.h"
#include "game/wiring/GameApp.h"

#if VALDRIN_HAS_SDL
#include "app/sdl/WindowRun.h"
#endif

int main(int argc, char** argv) {
  CLI::App app{"Valdrin: a side-scrolling action game"};
  Valdrin::RunOptions options;
  Valdrin::App::FrontEndOptions frontEnd;
  options.dataDir = Valdrin::DefaultDataDir();
  unsigned long long seed = 0;
  app.add_flag("--headless", options.headless,
               "Run without a window or sound device, with deterministic time");
  auto* framesOption = app.add_option("--frames", options.frames, "Run this many frames, then quit")
                           ->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", options.dataDir, "Folder where saves live")->capture_default_str();
  auto* seedOption = app.add_option("--seed", seed, "Seed of the random generator");
  app.add_flag("--dump-prefs", options.dumpPrefs,
               "Print every stored key and its value (key, tab, value), then quit");
  std::string logLevel = "info";
  app.add_option("--log-level", logLevel,
                 "Lowest level of log lines shown: debug, info, warning, error or off")
      ->check([](const std::string& text) {
        engine::LogLevel level;
        return engine::ParseLogLevel(text, level) ? std::string()
                                                  : "unknown log level '" + text + "'";
      })
      ->capture_default_str();
  auto* sandboxOption = app.add_flag("--sandbox", frontEnd.sandbox, "Start in the sandbox map");
  app.add_option(
      "--run-report", options.runReport,
      "When the run ends, write what it did as one JSON object to this file (see app/README.md)");
  auto* heroOption = app.add_option(
      "--hero", frontEnd.hero,
      "Hero of the sandbox: LunaShadow, Nova or SergeantSteel (default: the saved choice)");
  app.add_option("--input-script", frontEnd.inputScript,
                 "Play timed control presses from a file (see app/README.md)")
      ->check(CLI::ExistingFile);
  auto* shot =
      app.add_option("--screenshot", frontEnd.screenshot, "Write a frame as PNG (see --at-frame)");
  // Checked after parsing: CLI11 would print "Needs: --screenshot" in the type column of --help.
  auto* atFrame =
      app.add_option("--at-frame", frontEnd.atFrame,
                     "Frame of the screenshot, with --screenshot (default: the last one)")
          ->check(CLI::PositiveNumber);
  app.add_option("--record", frontEnd.record,
                 "Write the run's control presses, seed and options as an input script that "
                 "--input-script replays");
  app.add_flag("--state-hash", frontEnd.stateHash,
               "Print a hash of the game state as the run ends (see app/README.md)");
  std::string checkAssetsDir;
  auto* checkAssets = app.add_option("--check-assets", checkAssetsDir,
                                     "Check every file the game loads under DIR (default: the "
                                     "game's assets), print each problem, then quit")
                          ->expected(0, 1);
  std::string level;
  auto* levelOption =
      app.add_option("--level", level,
                     "Play this level (ACT:LEVEL, both from 0) at once, skipping the menus")
          ->check([](const std::string& text) {
            return Valdrin::ParseLevelOption(text)
                       ? std::string()
                       : std::string("expected ACT:LEVEL, two numbers from 0 such as 0:0");
          });
  std::string ads;
  app.add_option(
         "--ads", ads,
         "Local ad network: on, off (no ads at all) or fail (every load fails); see app/README.md")
      ->check(CLI::IsMember({"on", "off", "fail"}));
  try {
    app.parse(argc, argv);
    if (atFrame->count() > 0 && shot->count() == 0)
      throw CLI::RequiresError("--at-frame", "--screenshot");
  } catch (const CLI::ParseError& e) {
    // --help prints and succeeds; every mistake on the command line is status 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (!ads.empty()) options.ads = ThirdPartySDK::Local::LocalAdSettings::ParseMode(ads);
  options.sandbox = frontEnd.sandbox;
  if (!level.empty()) {
    options.level = Valdrin::ParseLevelOption(level);
    options.levelMustBuild = true;
  }
  if (seedOption->count() > 0) options.seed = seed;
  if (!frontEnd.inputScript.empty()) {
    // A recording's own options start the same run; the command line still overrides them.
    try {
      Valdrin::App::GivenOptions given{seedOption->count() > 0, sandboxOption->count() > 0,
                                       heroOption->count() > 0, levelOption->count() > 0,
                                       framesOption->count() > 0};
      Valdrin::App::ApplyReplayHeader(Valdrin::App::ReadReplayHeader(frontEnd.inputScript), given,
                                      options, frontEnd);
      // A level the recording names must exist and build, as one given on the command line.
      if (options.level) options.levelMustBuild = true;
    } catch (const std::exception& e) {
      std::cerr << "valdrin: " << e.what() << "\n";
      return 1;
    }
  }
  engine::ParseLogLevel(logLevel, options.logLevel);
  if (*checkAssets)
    return Valdrin::Content::RunAssetCheck(
        checkAssetsDir.empty() ? options.assetsDir : checkAssetsDir, std::cout, std::cerr,
        [](const nlohmann::json& book, const std::string& source) {
          Valdrin::Art::SpriteBook::Parse(book, source);
        });

  if (options.dumpPrefs) return Valdrin::DumpPreferences(options, std::cout, std::cerr);
  // A bad input script stops the run before anything is saved (it is read again when played).
  if (!frontEnd.inputScript.empty()) {
    try {
      auto controls = Valdrin::Controls::ScriptControls();
      engine::InputScript::Load(frontEnd.inputScript, &controls);
    } catch (const std::exception& e) {
      std::cerr << "valdrin: " << e.what() << "\n";
      return 1;
    }
  }
  if (options.headless)
    return Valdrin::App::RunHeadlessGame(options, frontEnd, std::cout, std::cerr);
#if VALDRIN_HAS_SDL
  return Valdrin::App::RunWindowed(options, frontEnd, std::cout, std::cerr);
#else
  std::cerr << "valdrin: this build has no SDL, so it has no window. Run with --headless.\n";
  return 2;
#endif
}
