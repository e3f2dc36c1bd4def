/*
 * Turns the program's arguments into one CommandLine, then runs the jobs among them that need no
 * window. ParseCommandLine lets CLI11 fill the option structs and some local strings, checks
 * combinations, and merges the header of an input script, with values from the command line
 * winning. RunWithoutWindow expects a line that passed this parsing, since it unpacks some values
 * without testing them again. Both return an exit status when the program should stop and nothing
 * when it should go on. In the parser a misused option gives 2, while a bad input script or hero
 * name gives 1.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/Replay.h"
#include "app/art/SpriteBook.h"
#include "engine/input/InputScript.h"
#include "game/config/AssetCheck.h"
#include "game/core/Controls.h"
#include "game/prefabs/HeroTemplates.h"
#include "game/wiring/BotCampaign.h"

#if VALDRIN_HAS_SDL
#include "app/sdl/SectionRender.h"
#endif

namespace Valdrin::App {

std::optional<int> ParseCommandLine(int argc, const char* const* argv, CommandLine& out,
                                    std::ostream& help, std::ostream& err) {
  CLI::App app{"Valdrin: a side-scrolling action game"};
  RunOptions& options = out.run;
  FrontEndOptions& frontEnd = out.frontEnd;
  options.dataDir = DefaultDataDir();
  // Held apart from options.seed, which is written only when --seed was given: `--seed 0` is a
  // real request although this variable already starts at 0, so seedOption->count() decides below.
  unsigned long long seed = 0;
  app.add_flag("--headless", options.headless,
               "Run without a window or sound device, with deterministic time");
  // A negative count is refused because FramesToRun reads a value below 0 as no count given;
  // `--frames 0` is a real count.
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
        // CLI11 takes an empty string as success and other text as the error message. The level
        // parsed here is dropped; the text is parsed again into options.logLevel once the whole
        // line is read.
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
  // The folder is optional: a bare --check-assets leaves checkAssetsDir empty, and the step near
  // the end then takes options.assetsDir.
  auto* checkAssets = app.add_option("--check-assets", checkAssetsDir,
                                     "Check every file the game loads under DIR (default: the "
                                     "game's assets), print each problem, then quit")
                          ->expected(0, 1);
  app.add_option("--render-section", out.renderSection,
                 "Draw the whole section ID (tiles, objects, enemy markers, arenas, gates) to "
                 "OUT.png, then quit")
      ->expected(2)
      ->type_name("ID OUT.png");
  app.add_option("--render-level", out.renderLevel,
                 "Draw every section of the level ACT:LEVEL to DIR/<id>.png, then quit")
      ->expected(2)
      ->type_name("ACT:LEVEL DIR");
  app.add_option("--bot-table", out.botTable,
                 "Play every authored level headless with the bot and each hero, write the table "
                 "of times, damage and stars to FILE (Markdown), then quit");
  std::string level;
  auto* levelOption =
      app.add_option("--level", level,
                     "Play this level (ACT:LEVEL, both from 0) at once, skipping the menus")
          ->check([](const std::string& text) {
            return ParseLevelOption(text)
                       ? std::string()
                       : std::string("expected ACT:LEVEL, two numbers from 0 such as 0:0");
          });
  app.add_flag("--autoplay", options.autoplay,
               "With --level: the bot plays the level through the controls; headless, the run "
               "stops when the level is over (see app/README.md)");
  app.add_flag(
      "--watch", options.watch,
      "Reload a section file of assets/sections/ when it changes on disk: the level on "
      "screen rebuilds it in place, a broken file shows its errors (see assets/README.md)");
  std::string ads;
  app.add_option(
         "--ads", ads,
         "Local ad network: on, off (no ads at all) or fail (every load fails); see app/README.md")
      ->check(CLI::IsMember({"on", "off", "fail"}));
  try {
    // CLI11 also throws for --help, so the handler serves both a request for help and a mistake.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help prints and succeeds; every mistake on the command line is status 2.
    return app.exit(e, help, err) == 0 ? 0 : 2;
  }
  if (atFrame->count() > 0 && shot->count() == 0) {
    app.exit(CLI::RequiresError("--at-frame", "--screenshot"), help, err);
    return 2;
  }
  // The option takes two values and only the first is a level, so it is tested here and not by a
  // validator as for --level. RunWithoutWindow dereferences the same parse without a test and
  // depends on this one.
  if (!out.renderLevel.empty() && !ParseLevelOption(out.renderLevel[0])) {
    app.exit(CLI::ValidationError("--render-level",
                                  "expected ACT:LEVEL, two numbers from 0 such as 0:0"),
             help, err);
    return 2;
  }
  if (!ads.empty()) options.ads = ThirdPartySDK::Local::LocalAdSettings::ParseMode(ads);
  // RunOptions and FrontEndOptions each hold a sandbox flag. They are set together here and again
  // in ApplyReplayHeader, so that both carry the same choice.
  options.sandbox = frontEnd.sandbox;
  if (!level.empty()) options.level = ParseLevelOption(level);
  if (seedOption->count() > 0) options.seed = seed;
  if (!frontEnd.inputScript.empty()) {
    // A recording's own options start the same run; the command line still overrides them.
    try {
      // Taken from the counts and not from the values, so `--seed 0` still beats a recording that
      // says `#! seed 42`.
      GivenOptions given{seedOption->count() > 0, sandboxOption->count() > 0,
                         heroOption->count() > 0, levelOption->count() > 0,
                         framesOption->count() > 0};
      ApplyReplayHeader(ReadReplayHeader(frontEnd.inputScript), given, options, frontEnd);
      // A bad script stops the run before anything is saved (it is read again when played).
      auto controls = Controls::ScriptControls();
      // Called for its exceptions: the result is dropped, and Prepare loads the file again.
      engine::InputScript::Load(frontEnd.inputScript, &controls);
    } catch (const std::exception& e) {
      err << "valdrin: " << e.what() << "\n";
      return 1;
    }
  }
  // A level asked for (on the command line or by a recording) must exist and build.
  options.levelMustBuild = options.level.has_value();
  // Tested after the header is merged, since a recording with `#! level 0:0` also supplies the
  // level that --autoplay needs.
  if (options.autoplay && !options.level) {
    app.exit(CLI::RequiresError("--autoplay", "--level"), help, err);
    return 2;
  }
  // Without a level the name stays text and Prepare checks it for the sandbox. With one,
  // options.hero needs the enum value. The name may have come from the recording as well as from
  // --hero.
  if (options.level && !frontEnd.hero.empty()) {
    auto hero = ParseEnum<CharacterType>(frontEnd.hero, true);
    if (!hero || !Prefabs::HeroTemplates::IsPlayable(*hero)) {
      err << "valdrin: unknown hero '" << frontEnd.hero
          << "' (LunaShadow, Nova or SergeantSteel)\n";
      return 1;
    }
    options.hero = hero;
  }
  // The validator has already passed a text given by the user, so the result is not looked at;
  // without the option the text is still "info".
  engine::ParseLogLevel(logLevel, options.logLevel);
  if (*checkAssets) out.checkAssets = checkAssetsDir.empty() ? options.assetsDir : checkAssetsDir;
  return std::nullopt;
}

// The first job that matches wins, in the order written here: with --check-assets and --headless
// together, only the asset check runs.
std::optional<int> RunWithoutWindow(const CommandLine& line, std::ostream& out, std::ostream& err) {
  if (line.checkAssets)
    return Valdrin::Content::RunAssetCheck(
        *line.checkAssets, out, err, [](const nlohmann::json& book, const std::string& source) {
          // Parse throws on a faulty book. The parsed book is dropped, because the check only has
          // to find out whether it can be read.
          Art::SpriteBook::Parse(book, source);
        });
  if (!line.botTable.empty()) return WriteBotTable(line.run.assetsDir, line.botTable, out, err);
  if (!line.renderSection.empty() || !line.renderLevel.empty()) {
#if VALDRIN_HAS_SDL
    // The parser's expected(2) means that a vector that is not empty holds both values, so [0] and
    // [1] can be read.
    if (!line.renderSection.empty())
      return SectionRender::Section(line.run.assetsDir, line.renderSection[0],
                                    line.renderSection[1], out, err);
    auto level = *ParseLevelOption(line.renderLevel[0]);
    return SectionRender::Level(line.run.assetsDir, level.first, level.second, line.renderLevel[1],
                                out, err);
#else
    err << "valdrin: this build has no SDL, so it cannot draw sections\n";
    return 1;
#endif
  }
  if (line.run.dumpPrefs) return DumpPreferences(line.run, out, err);
  if (line.run.headless) return RunHeadlessGame(line.run, line.frontEnd, out, err);
  return std::nullopt;
}

}  // namespace Valdrin::App
