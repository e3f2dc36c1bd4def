// Updating many running tweens: the goal is at most 50 ns per tween per frame.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace {

void BM_TweensAnimate(benchmark::State& state) {
  engine::World world;
  world.time().deterministic = true;
  auto& tweens = world.Get<engine::Tweens>();
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* o = world.CreateObject("t");
    float d = 0.5f + static_cast<float>(i % 7) * 0.1f;
    // A mix like a busy screen: moves, scales, UI fades and fills, all looping forever.
    switch (i % 5) {
      case 0: tweens.MoveLocal(o->transform(), {10, 5, 0}, d).SetLoops(-1, engine::LoopType::Yoyo); break;
      case 1: tweens.Scale(o->transform(), 1.5f, d).SetEase(engine::Ease::OutBack).SetLoops(-1); break;
      case 2: {
        auto* r = o->AddComponent<engine::UiRect>();
        tweens.AnchorPosX(*r, 300, d).SetLoops(-1, engine::LoopType::Yoyo).SetUnscaled();
        break;
      }
      case 3: tweens.Fade(*o->AddComponent<engine::Image>(), 0, d).SetLoops(-1, engine::LoopType::Yoyo); break;
      default: tweens.Fill(*o->AddComponent<engine::Image>(), 0, d).SetEase(engine::Ease::OutBounce).SetLoops(-1); break;
    }
  }
  world.Tick();
  for (auto _ : state) tweens.Animate();
  // items_per_second inverted is the time per tween per frame.
  state.SetItemsProcessed(static_cast<int64_t>(count) * state.iterations());
}
BENCHMARK(BM_TweensAnimate)->Arg(5000);

}  // namespace

BENCHMARK_MAIN();
