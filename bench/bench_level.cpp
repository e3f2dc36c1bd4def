#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "game/wiring/GameApp.h"

namespace {

// One frame of the sample level's first section, headless: the hero running (and jumping now and
// then) past plants and the chest, with every behaviour, the physics step, the camera and the
// parallax layers at work.
void BM_SampleLevelFrame(benchmark::State& state) {
  std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "valdrin-bench-level";
  std::filesystem::remove_all(dataDir);
  Valdrin::RunOptions options;
  options.headless = true;
  options.dataDir = dataDir.string();
  options.seed = 7;
  options.level = std::pair{0, 0};
  Valdrin::GameApp app(options);
  app.world().log().SetConsoleOutput(false);
  app.StartUp();
  // Runs right and jumps the block; after that it keeps running against the next wall, jumping
  // every half second so the hero's states keep changing.
  std::string script = "0 axis Horizontal 1\n362 press Jump\n390 release Jump\n";
  for (int f = 480; f < 400000; f += 30)
    script += std::to_string(f) + " press Jump\n" + std::to_string(f + 10) + " release Jump\n";
  app.world().Get<engine::InputScriptPlayer>().Play(engine::InputScript::Parse(script, "bench"));
  // Past the level's start-up and the walk out of the start gate.
  for (int i = 0; i < 400; ++i) app.Frame(0);
  for (auto _ : state) app.Frame(0);
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_SampleLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
