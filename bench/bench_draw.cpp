// Building the draw list of a busy frame (the sandbox map: about 300 tile, prop and backdrop
// sprites, 20 hero skeletons and the full on-screen HUD): the goal is at most 0.3 ms. With SDL,
// also the software renderer's time to draw that frame at 1280 x 720 (a stand-in for a GPU).
#include <benchmark/benchmark.h>

#include <variant>

#include "engine/animation/AnimationState.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonLibrary.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/level/Sandbox.h"

#if VALDRIN_HAS_SDL
#include "app/art/SpriteBook.h"
#include "app/sdl/SoftwareFrame.h"
#endif

namespace {

struct BusyFrame {
  engine::World world;

  BusyFrame() {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
    Valdrin::Maps::Sandbox::Build(world);
    auto data = world.Get<engine::SkeletonLibrary>().Get("hero.nova");
    for (int i = 0; i < 19; ++i) {
      auto* o = world.CreateObject("Crowd");
      o->transform().SetPosition({-4.0f + i * 1.2f, 0, 0});
      o->transform().SetLocalScale({0.3f, 0.3f, 1});
      auto* s = o->AddComponent<engine::SkeletonAnimation>();
      s->Initialize(data, "default");
      s->state()->SetAnimation(0, i % 2 ? "run" : "shoot", true);
    }
    world.RunFrames(30);
  }
  void Build(engine::DrawList& list) {
    list.Clear();
    world.Get<engine::Renderer>().BuildDrawList(list);
    world.Get<engine::UiSystem>().BuildDrawList(list);
    list.Sort();
  }
};

void Count(benchmark::State& state, const engine::DrawList& list) {
  int sprites = 0, shapes = 0;
  for (auto* pass : {&list.world, &list.canvas})
    for (const auto& item : *pass) {
      sprites += std::holds_alternative<engine::SpriteDraw>(item.data);
      shapes += std::holds_alternative<engine::ShapeDraw>(item.data);
    }
  state.counters["sprites"] = sprites;
  state.counters["shapes"] = shapes;
  state.counters["items"] = static_cast<double>(list.world.size() + list.canvas.size());
}

void BM_BuildDrawList(benchmark::State& state) {
  BusyFrame frame;
  engine::DrawList list;
  for (auto _ : state) {
    frame.Build(list);
    benchmark::DoNotOptimize(list.world.data());
  }
  Count(state, list);
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// The whole frame of the same world, for scale: input, behaviours, skeletons, UI, draw list.
void BM_WholeFrame(benchmark::State& state) {
  BusyFrame frame;
  for (auto _ : state) frame.world.Tick();
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);

#if VALDRIN_HAS_SDL
void BM_SoftwareRender1280x720(benchmark::State& state) {
  BusyFrame frame;
  engine::DrawList list;
  frame.Build(list);
  auto book = Valdrin::Art::SpriteBook::Load(VALDRIN_ASSETS_DIR "/sprites/sprites.json");
  auto images = Valdrin::App::SpriteImages::Draw(book);
  Valdrin::App::SoftwareFrame out(1280, 720, images, frame.world.log());
  for (auto _ : state) out.Render(list);
  Count(state, list);
}
BENCHMARK(BM_SoftwareRender1280x720)->Unit(benchmark::kMillisecond);

void BM_DrawAllSprites(benchmark::State& state) {
  auto book = Valdrin::Art::SpriteBook::Load(VALDRIN_ASSETS_DIR "/sprites/sprites.json");
  for (auto _ : state) benchmark::DoNotOptimize(Valdrin::App::SpriteImages::Draw(book));
  state.counters["sprites"] = static_cast<double>(book.Recipes().size());
}
BENCHMARK(BM_DrawAllSprites)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
