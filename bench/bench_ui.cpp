// Routing a pointer press through a canvas of 500 controls: the goal is at most 20 us.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace {

// Ten windows (canvas group + mask + panel) of 50 labelled buttons each: 500 controls, about
// 1 500 UI objects in all. The press lands on the first button of the first window, which is the
// last thing a topmost-first search reaches.
struct Screen {
  engine::World world;
  int clicks = 0;

  Screen() {
    world.time().deterministic = true;
    auto* root = world.CreateObject("Canvas");
    root->AddComponent<engine::Canvas>();
    for (int w = 0; w < 10; ++w) {
      auto* window = world.CreateObject("window", root);
      auto* wr = window->AddComponent<engine::UiRect>();
      wr->Stretch(static_cast<float>(w * 4), 0, 0, 0);
      window->AddComponent<engine::CanvasGroup>();
      window->AddComponent<engine::Mask>();
      for (int b = 0; b < 50; ++b) {
        auto* button = world.CreateObject("button", window);
        auto* r = button->AddComponent<engine::UiRect>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        // Later windows sit further right, so only the first window's first button is under the press.
        r->anchoredPosition = {200.0f + static_cast<float>(w * 160 + (b % 10) * 12), 100.0f + static_cast<float>((b / 10) * 150)};
        r->sizeDelta = {10, 100};
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
        auto* label = world.CreateObject("label", button);
        label->AddComponent<engine::UiRect>()->Stretch();
        label->AddComponent<engine::Text>()->text = "OK";
      }
    }
    world.Tick();  // fills the UI's element cache like a running game would have
  }
};

void BM_PointerPress(benchmark::State& state) {
  Screen screen;
  auto& ui = screen.world.Get<engine::UiSystem>();
  glm::vec2 at{205, 150};
  for (auto _ : state) {
    ui.PointerDown(0, at);
    ui.PointerUp(0, at);
  }
  if (screen.clicks != static_cast<int>(state.iterations())) state.SkipWithError("press missed the button");
}
BENCHMARK(BM_PointerPress)->Unit(benchmark::kMicrosecond);

// The same press right after a UI component was switched on or off, when the UI walks its tree
// instead of using what the last frame drew.
void BM_PointerPressAfterChange(benchmark::State& state) {
  Screen screen;
  auto& ui = screen.world.Get<engine::UiSystem>();
  auto* marker = screen.world.CreateObject("marker")->AddComponent<engine::CanvasGroup>();
  glm::vec2 at{205, 150};
  for (auto _ : state) {
    marker->SetEnabled(!marker->enabled());
    ui.PointerDown(0, at);
    ui.PointerUp(0, at);
  }
  if (screen.clicks != static_cast<int>(state.iterations())) state.SkipWithError("press missed the button");
}
BENCHMARK(BM_PointerPressAfterChange)->Unit(benchmark::kMicrosecond);

void BM_BuildUiDrawList(benchmark::State& state) {
  Screen screen;
  auto& ui = screen.world.Get<engine::UiSystem>();
  engine::DrawList list;
  for (auto _ : state) {
    list.Clear();
    ui.BuildDrawList(list);
  }
}
BENCHMARK(BM_BuildUiDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
