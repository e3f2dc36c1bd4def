#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <utility>

#include "game/wiring/GameApp.h"

namespace bench {

// The game started headless on `level` (act, level) with a fresh data folder and a quiet log, as
// the whole-frame benchmarks play it.
inline std::unique_ptr<Valdrin::GameApp> StartHeadlessLevel(const std::filesystem::path& dataDir,
                                                            std::pair<int, int> level) {
  std::filesystem::remove_all(dataDir);
  Valdrin::RunOptions options;
  options.headless = true;
  options.dataDir = dataDir.string();
  options.seed = 7;
  options.level = level;
  auto app = std::make_unique<Valdrin::GameApp>(options);
  app->world().log().SetConsoleOutput(false);
  app->StartUp();
  return app;
}

// Times `fight.Frame()`, topping the fight up (outside the timing) every 20 frames so what it
// holds in play stays there.
template <class Fight>
void TimeHeldFight(benchmark::State& state, Fight& fight) {
  int frame = 0;
  for (auto _ : state) {
    fight.Frame();
    if (++frame % 20 == 0) {
      state.PauseTiming();
      fight.TopUp();
      state.ResumeTiming();
    }
  }
}

}  // namespace bench
