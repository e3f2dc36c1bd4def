// Costs of the saved data: a coin pickup saves the currency record at once (target: p99 < 1 ms
// with the real on-disk store), and start-up reads every record plus the three saves (< 20 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/config/ContentLoader.h"
#include "game/data/DataManager.h"

namespace {

namespace fs = std::filesystem;

// The folder lives as long as this object. The process id in its name keeps two runs started at
// the same time from sharing files, for example "valdrin-bench-coin-4711" and
// "valdrin-bench-coin-4712".
struct TempFolder {
  explicit TempFolder(const char* name)
      : path(fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()))) {
    // A process id can come round again, so whatever an earlier process left under this name goes
    // first and the store starts empty.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempFolder() { fs::remove_all(path); }
  fs::path path;
};

// Per-call times as median and 99th percentile counters (in microseconds).
void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  // With no samples, `size() - 1` would wrap round and `back()` would be undefined, so no counters
  // are set at all.
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  // Picks by rank without interpolating: of 200 sorted samples, q = 0.99 gives index 198, the
  // second largest. The `min` keeps q = 1 inside the vector.
  auto at = [&](double q) {
    return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
  };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
}

void BM_ChangeCoinOnDisk(benchmark::State& state) {
  // Declared before the world, so it is destroyed after it: the folder is removed only once the
  // world is gone.
  TempFolder dir("valdrin-bench-coin");
  engine::World world;
  world.log().SetConsoleOutput(false);
  world.Provide(
      std::make_unique<engine::Preferences>(world, (dir.path / "prefs.sqlite3").string()));
  auto* data = world.CreateObject("GameCore")->AddComponent<Tessary::Data::DataManager>();
  data->LoadData();
  std::vector<double> micros;
  // Room for far more than the 5000 fixed iterations, so the vector never reallocates during the
  // measured loop.
  micros.reserve(100'000);
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    data->ChangeCoin(100, "pickup");
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_ChangeCoinOnDisk)->Iterations(5000)->Unit(benchmark::kMicrosecond);

// A returning player's start: the authored records and the three saved records from disk.
void BM_StartUpLoad(benchmark::State& state) {
  TempFolder dir("valdrin-bench-start");
  std::string file = (dir.path / "prefs.sqlite3").string();
  {
    // This world fills the file and is destroyed at the end of the block, before the timed loop
    // opens the same path with worlds of its own.
    engine::World world;
    world.log().SetConsoleOutput(false);
    world.Provide(std::make_unique<engine::Preferences>(world, file));
    auto* data = world.CreateObject("GameCore")->AddComponent<Tessary::Data::DataManager>();
    data->LoadData();
    data->UnlockAndSetCharacter(CharacterType::Nova);
    for (int level = 0; level < 12; ++level) {
      data->CurrentLevel = level;
      data->NextLevel(3);
    }
  }
  std::vector<double> micros;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    auto content = Valdrin::Content::LoadContent(VALDRIN_ASSETS_DIR);
    // Built and destroyed in every iteration. The sample is taken before the closing brace, so
    // tearing the world down counts in the benchmark's own time but not in the percentiles.
    engine::World world;
    world.log().SetConsoleOutput(false);
    world.Provide(std::make_unique<engine::Preferences>(world, file));
    auto* data = world.CreateObject("GameCore")->AddComponent<Tessary::Data::DataManager>();
    data->UseContent(content.content);
    data->LoadData();
    benchmark::DoNotOptimize(data->GetCurrentLevelPass());
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count());
    if (!content.Ok()) state.SkipWithError("the authored records have problems");
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_StartUpLoad)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
