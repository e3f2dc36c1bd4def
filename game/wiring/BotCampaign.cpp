/*
 * Plays campaign levels headless with the autoplay bot and writes the results as a Markdown table.
 * WriteBotTable asks AuthoredLevels which levels have all their sections, then calls
 * PlayLevelWithBot for each of them with each hero. Every run builds its own GameApp on a fresh
 * data folder, so no saved progress passes from one run to the next. The exit code tells whether
 * the table was written and all runs were won.
 */
#include "game/wiring/BotCampaign.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>

#include <fmt/format.h>

#include "game/config/ContentLoader.h"
#include "game/config/EnumNames.h"
#include "game/core/RunReport.h"
#include "game/level/SectionCatalog.h"
#include "game/wiring/BotEyes.h"
#include "game/wiring/GameApp.h"

namespace Valdrin {

namespace {

namespace fs = std::filesystem;

// The order must match the hero columns in the header of WriteBotTable, as the cells are appended
// in this order.
constexpr CharacterType kHeroes[] = {CharacterType::LunaShadow, CharacterType::Nova,
                                     CharacterType::SergeantSteel};
// Five minutes of game time: more than a person takes on any level of the campaign.
constexpr int kTableFrames = 60 * 60 * 5;

}  // namespace

BotRun PlayLevelWithBot(const std::string& assetsDir, int act, int level, CharacterType hero,
                        int maxFrames) {
  // The process id keeps parallel processes apart and this counter keeps runs within one process
  // apart. The fourth run in process 4242, on act 0 level 2, uses valdrin-bot-4242-0-2-3.
  static int runs = 0;
  fs::path data = fs::temp_directory_path() /
                  fmt::format("valdrin-bot-{}-{}-{}-{}", ::getpid(), act, level, runs++);
  // A folder left by an earlier process with the same id would bring its saved data into this run.
  fs::remove_all(data);
  BotRun result{act, level, hero};
  {
    // The inner block destroys the app before its data folder is deleted below.
    RunOptions options;
    options.headless = true;
    options.dataDir = data.string();
    options.assetsDir = assetsDir;
    options.level = std::pair{act, level};
    options.levelMustBuild = true;
    options.hero = hero;
    options.autoplay = true;
    options.logLevel = engine::LogLevel::Error;
    GameApp app(options);
    app.world().log().SetConsoleOutput(false);
    app.StartUp();
    // Ends when the bot has finished or after maxFrames, whichever comes first, so a bot that gets
    // stuck cannot hold up the table.
    for (int i = 0; i < maxFrames && !AutoPlayerFinished(app.world()); ++i) app.Frame(0);
    auto& figures = ReportOf(app.world()).Json();
    // The report may have no autoplay entry. Then the frames and seconds come from the app's clock
    // and the other fields keep the values they had before the run.
    if (auto bot = figures.find("autoplay"); bot != figures.end()) {
      result.won = (*bot)["result"] == "win";
      result.frames = (*bot)["frames"].get<long long>();
      result.seconds = (*bot)["seconds"].get<double>();
      result.damageTaken = (*bot)["damageTaken"].get<long long>();
      result.stars = (*bot)["stars"].get<int>();
    } else {
      result.frames = static_cast<long long>(app.world().time().FrameCount());
      result.seconds = app.world().time().TimeSinceStart();
    }
  }
  // With an error code a failed deletion does not throw, so the result of the run is still
  // returned.
  std::error_code ignored;
  fs::remove_all(data, ignored);
  return result;
}

std::vector<LevelRef> AuthoredLevels(const std::string& assetsDir) {
  auto content = Content::LoadContent(assetsDir);
  auto catalog = Maps::SectionCatalog::LoadFolder(fs::path(assetsDir) / "sections");
  std::vector<LevelRef> levels;
  for (size_t a = 0; a < content.content.acts.size(); ++a) {
    auto& act = content.content.acts[a];
    for (size_t l = 0; l < act.levels.size(); ++l) {
      // The loop below finds nothing missing in an empty section list, so such a level has to be
      // ruled out here. Otherwise a single unknown section is enough to leave a level out.
      bool all = !act.levels[l].listSection.empty();
      for (auto& id : act.levels[l].listSection) all = all && catalog.Has(id);
      if (all) levels.push_back({static_cast<int>(a), static_cast<int>(l)});
    }
  }
  return levels;
}

std::string StarCount(int stars) {
  return fmt::format("{} {}", stars, stars == 1 ? "star" : "stars");
}

std::string BotTableCell(const BotRun& run) {
  // A run that was not won shows its time alone, such as "not won (300.0 s)"; a won one reads like
  // "42.5 s, damage 30, 2 stars".
  if (!run.won) return fmt::format("not won ({:.1f} s)", run.seconds);
  return fmt::format("{:.1f} s, damage {}, {}", run.seconds, run.damageTaken, StarCount(run.stars));
}

int WriteBotTable(const std::string& assetsDir, const std::string& file, std::ostream& out,
                  std::ostream& err) {
  auto start = std::chrono::steady_clock::now();
  std::string table =
      "# The bot's campaign\n\n"
      "Written by `valdrin --bot-table docs/bot-campaign.md` (assets/README.md): every level "
      "whose\n"
      "sections are all authored, played headless by the bot (`--autoplay`) with each hero. Time\n"
      "is game time to the level's end; damage is the health the hero lost; stars as the end\n"
      "screen gives them. A spike in a column is a level harder than its neighbours.\n\n"
      "| Level | Luna Shadow | Nova | Sergeant Steel |\n|---|---|---|---|\n";
  bool allWon = true;
  double gameSeconds = 0;
  for (LevelRef level : AuthoredLevels(assetsDir)) {
    std::string row = fmt::format("| {}:{} |", level.act, level.level);
    for (CharacterType hero : kHeroes) {
      BotRun run = PlayLevelWithBot(assetsDir, level.act, level.level, hero, kTableFrames);
      gameSeconds += run.seconds;
      allWon = allWon && run.won;
      row += " " + BotTableCell(run) + " |";
      // Reports each run as it ends, since the table itself is written after the last one.
      out << fmt::format("{}:{} {}: {} in {} frames ({:.1f} s), damage {}, {}\n", level.act,
                         level.level, EnumName(hero), run.won ? "win" : "NOT WON", run.frames,
                         run.seconds, run.damageTaken, StarCount(run.stars));
    }
    table += row + "\n";
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Opened after all the runs, so an existing table stays as it was until the new one is complete.
  std::ofstream f(file, std::ios::trunc);
  f << table;
  // This test also catches a failed open, because writing to a stream that is not open leaves it
  // in a failed state.
  if (!f) {
    err << "valdrin: cannot write " << file << "\n";
    return 1;
  }
  // The last figure is game time over wall time: 600 s played in 20 s gives 30 times real time.
  out << fmt::format(
      "{:.1f} s of game time played in {:.1f} s of wall time ({:.0f} times real "
      "time); table written to {}\n",
      gameSeconds, wall, wall > 0 ? gameSeconds / wall : 0, file);
  // A lost run also returns 1, but by then the table has been written.
  return allWon ? 0 : 1;
}

}  // namespace Valdrin
