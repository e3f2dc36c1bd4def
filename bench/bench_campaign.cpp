// The bot's whole campaign, headless and on one thread: every authored level once, the heroes in
// turn (or each level with all three heroes with --all-heroes), as `valdrin --bot-table` plays
// them. Prints per level the game time, the wall time of its start-up and of its play, and how
// many times faster than real time the play ran (by its wall time; on a busy machine the
// processor time shows what the play itself cost); then the whole campaign's wall time and the
// heaviest level (the one played the fewest times faster than real time).
//   build/bench/bench_campaign [--all-heroes] [--level ACT:LEVEL]
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "game/config/EnumNames.h"
#include "game/wiring/BotCampaign.h"
#include "game/wiring/GameApp.h"

namespace {

constexpr ::CharacterType kHeroes[] = {::CharacterType::LunaShadow, ::CharacterType::Nova,
                                       ::CharacterType::SergeantSteel};
// The bot table's limit: five minutes of game time.
constexpr int kMaxFrames = 60 * 60 * 5;

double TimesRealTime(const Valdrin::BotRun& run) {
  return run.playWallSeconds > 0 ? run.seconds / run.playWallSeconds : 0;
}
double TimesRealTimeCpu(const Valdrin::BotRun& run) {
  return run.playCpuSeconds > 0 ? run.seconds / run.playCpuSeconds : 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool allHeroes = false;
  std::optional<std::pair<int, int>> only;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--all-heroes") {
      allHeroes = true;
    } else if (arg == "--level" && i + 1 < argc) {
      only = Valdrin::ParseLevelOption(argv[++i]);
      if (!only) {
        std::fprintf(stderr, "bench_campaign: --level wants ACT:LEVEL\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "usage: bench_campaign [--all-heroes] [--level ACT:LEVEL]\n");
      return 2;
    }
  }
  auto levels = Valdrin::AuthoredLevels(VALDRIN_ASSETS_DIR);
  std::vector<Valdrin::BotRun> runs;
  fmt::print("{:<6} {:<14} {:>7} {:>9} {:>10} {:>10} {:>9} {:>10} {:>9}  {}\n", "level", "hero",
             "frames", "game s", "start ms", "play ms", "x real", "cpu ms", "x (cpu)", "result");
  auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < levels.size(); ++i) {
    if (only && (levels[i].act != only->first || levels[i].level != only->second)) continue;
    for (size_t h = 0; h < 3; ++h) {
      if (!allHeroes && h != i % 3) continue;
      auto run = Valdrin::PlayLevelWithBot(VALDRIN_ASSETS_DIR, levels[i].act, levels[i].level,
                                           kHeroes[h], kMaxFrames);
      fmt::print(
          "{:<6} {:<14} {:>7} {:>9.1f} {:>10.1f} {:>10.1f} {:>9.0f} {:>10.1f} {:>9.0f}  {}\n",
          fmt::format("{}:{}", run.act, run.level), Valdrin::EnumName(run.hero), run.frames,
          run.seconds, run.startUpWallSeconds * 1000, run.playWallSeconds * 1000,
          TimesRealTime(run), run.playCpuSeconds * 1000, TimesRealTimeCpu(run),
          run.won ? "win" : "not won");
      std::fflush(stdout);
      runs.push_back(run);
    }
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (runs.empty()) {
    std::fprintf(stderr, "bench_campaign: no authored level to play\n");
    return 1;
  }
  double game = 0, play = 0, cpu = 0;
  const Valdrin::BotRun* heaviest = &runs.front();
  for (const auto& run : runs) {
    game += run.seconds;
    play += run.playWallSeconds;
    cpu += run.playCpuSeconds;
    if (TimesRealTime(run) < TimesRealTime(*heaviest)) heaviest = &run;
  }
  fmt::print(
      "\nWhole campaign: {} runs, {:.1f} s of game time in {:.2f} s of wall time ({:.2f} s of "
      "it playing, {:.2f} s of processor time): {:.0f} times real time\n",
      runs.size(), game, wall, play, cpu, wall > 0 ? game / wall : 0);
  fmt::print("Heaviest level: {}:{} ({}), {:.0f} times real time ({:.0f} by processor time)\n",
             heaviest->act, heaviest->level, Valdrin::EnumName(heaviest->hero),
             TimesRealTime(*heaviest), TimesRealTimeCpu(*heaviest));
  return 0;
}
