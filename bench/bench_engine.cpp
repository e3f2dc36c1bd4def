// Engine core costs that every frame pays: behaviour updates, pooled spawns and delayed actions.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/SpawnService.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "game/core/Extentions.h"

namespace {

class Idle : public engine::Behaviour {
 protected:
  void Update() override {}
};

// Per-frame overhead of 10 000 active behaviours with an empty Update (target: <= 30 ns each).
void BM_FrameWithIdleBehaviours(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  world.time().deterministic = true;
  for (int i = 0; i < count; ++i) world.CreateObject("idle")->AddComponent<Idle>();
  world.Tick();  // their Start
  for (auto _ : state) world.Tick();
  // Seconds per behaviour per frame (printed with an SI prefix: "9.4n" is 9.4 ns).
  state.counters["per_behaviour"] = benchmark::Counter(
      count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(10'000)->Unit(benchmark::kMicrosecond);

class Pooled : public engine::Behaviour {
 protected:
  void OnEnable() override { hp = 10; }
  int hp = 0;
};

// One spawn and one despawn from a warm pool (target: <= 1 us per pair). `range(0)` copies are
// already out, as in a busy level.
void BM_SpawnDespawnWarmPool(benchmark::State& state) {
  engine::World world;
  world.log().SetConsoleOutput(false);
  world.Get<engine::Templates>().Register("Bullet", [](engine::GameObject& root) { root.AddComponent<Pooled>(); });
  world.Get<engine::Templates>().Register("Coin", [](engine::GameObject& root) { root.AddComponent<Pooled>(); });
  auto& spawns = world.Get<engine::SpawnService>();
  for (int i = 0; i < state.range(0); ++i) {
    spawns.Spawn("SpawnObj", "Coin");
    spawns.Spawn("SpawnObj", "Bullet");
  }
  spawns.Despawn(spawns.Spawn("SpawnObj", "Bullet"));  // one idle copy to reuse
  world.Tick();
  for (auto _ : state) {
    engine::GameObject* bullet = spawns.Spawn("SpawnObj", "Bullet", {1, 2, 0}, 0);
    spawns.Despawn(bullet);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpawnDespawnWarmPool)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kNanosecond);

class Host : public engine::Behaviour {};

// Starting 10 000 one-second delayed actions and running the frames until every one has fired.
void BM_TenThousandDelayedActions(benchmark::State& state) {
  constexpr int kActions = 10'000;
  engine::World world;
  world.time().deterministic = true;
  std::vector<Host*> hosts;
  for (int i = 0; i < 100; ++i) hosts.push_back(world.CreateObject("host")->AddComponent<Host>());
  world.Tick();
  int fired = 0;
  for (auto _ : state) {
    fired = 0;
    for (int i = 0; i < kActions; ++i)
      Tessary::Utilities::Extentions::StartDelayAction(hosts[static_cast<size_t>(i) % hosts.size()], 1.0f,
                                                       [&fired] { ++fired; });
    while (fired < kActions) world.Tick();
  }
  if (fired != kActions) state.SkipWithError("not every delayed action fired");
}
BENCHMARK(BM_TenThousandDelayedActions)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
