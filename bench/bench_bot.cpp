// The bot's run of the campaign, headless: every authored level once (the heroes in turn), or
// one level alone. Counters: the game seconds played and how many times faster than real time
// the run went ("xRealTime"); the wall time is the benchmark's own time.
//   build/bench/bench_bot                          all authored levels
//   build/bench/bench_bot --benchmark_filter=Level/3   level 0:3 alone (the heaviest today)
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/wiring/BotCampaign.h"

namespace {

constexpr ::CharacterType kHeroes[] = {::CharacterType::LunaShadow, ::CharacterType::Nova,
                                       ::CharacterType::SergeantSteel};
constexpr int kMaxFrames = 60 * 60 * 5;

void Report(benchmark::State& state, double gameSeconds, double wallSeconds, int lost) {
  state.counters["gameSeconds"] = gameSeconds;
  state.counters["xRealTime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["levelsNotWon"] = lost;
}

void BM_BotCampaign(benchmark::State& state) {
  auto levels = Valdrin::AuthoredLevels(VALDRIN_ASSETS_DIR);
  for (auto _ : state) {
    double game = 0;
    int lost = 0;
    auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < levels.size(); ++i) {
      auto run = Valdrin::PlayLevelWithBot(VALDRIN_ASSETS_DIR, levels[i].act, levels[i].level,
                                           kHeroes[i % 3], kMaxFrames);
      game += run.seconds;
      lost += run.won ? 0 : 1;
    }
    Report(state, game,
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), lost);
  }
}
BENCHMARK(BM_BotCampaign)->Unit(benchmark::kSecond)->Iterations(1);

void BM_BotLevel(benchmark::State& state) {
  int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    auto run =
        Valdrin::PlayLevelWithBot(VALDRIN_ASSETS_DIR, 0, level, ::CharacterType::Nova, kMaxFrames);
    Report(state, run.seconds,
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
           run.won ? 0 : 1);
  }
}
BENCHMARK(BM_BotLevel)
    ->Name("Level")
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
