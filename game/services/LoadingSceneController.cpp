/*
 * Builds the loading screen and runs it as one routine that fills the bar, optionally shows the
 * app-open ad, and releases the next scene. BuildLoadingScene wires the widgets into the
 * controller, whose Start begins the routine. The next scene loads from the beginning with
 * activation held back, and OnCloseAOA is the one place that lets it go. The ad callback, the path
 * without an ad and the final timeout all end there, with aoaClosed making the first call count.
 */
#include "game/services/LoadingSceneController.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/services/AdManager.h"
#include "game/services/ScreenLayout.h"
#include "game/services/StaticValue.h"

namespace ThirdPartySDK {

namespace {

// Below the game's windows (10) and every overlay: the loading screen is the scene itself.
constexpr int kSortOrder = 5;

void BuildLoadingScene(engine::World& world, const std::string& nextScene) {
  engine::GameObject* camera = world.CreateObject("Main Camera");
  camera->tag = "MainCamera";
  camera->AddComponent<engine::Camera>();

  ScreenLayout ui{world};
  // Screen returns an inactive root, and the last argument leaves it unmarked for survival across
  // scene changes.
  engine::GameObject* root = ui.Screen("LoadingScreen", kSortOrder, 1, false);
  ui.Sprite(root, "Sky", "bg.act1.sky", {0, 0}, {1920, 1080});
  ui.Sprite(root, "Hills", "bg.act1.far", {0, 0}, {1920, 1080});
  ui.Sprite(root, "Forest", "bg.act1.mid", {0, 0}, {1920, 1080});
  ui.Sprite(root, "Emblem", "ui.logo.emblem", {0, -170}, {360, 360});
  ui.Label(root, "Title", "Valdrin", {0, 60}, {1000, 130}, 110, ScreenLayout::kGold);

  engine::GameObject* bar = ui.Node(root, "Progress", {0, 300}, {1000, 60});
  bar->AddComponent<engine::Image>()->spriteId = "ui.bar.frame";
  engine::GameObject* fill = ui.Node(bar, "Fill", {0, 0}, {0, 0});
  auto* fillImage = fill->AddComponent<engine::Image>();
  fillImage->spriteId = "ui.bar.progress";
  fillImage->raycastTarget = false;
  auto* slider = bar->AddComponent<engine::Slider>();
  // A gauge, not a control: no focus, and no graphic of it catches the pointer.
  slider->navigable = false;
  slider->fillRect = fill->GetComponent<engine::UiRect>();
  bar->GetComponent<engine::Image>()->raycastTarget = false;

  engine::GameObject* panel =
      &ui.Panel(root, "EndProcessPanel", {0, 470}, {760, 100})->gameObject();
  ui.Label(panel, "Text", "Just a moment...", {0, 0}, {700, 80}, 40);

  auto* controller = root->AddComponent<LoadingSceneController>();
  controller->slider = slider;
  controller->processPercentTxt = ui.Label(root, "Percent", "Loading 0%", {0, 370}, {600, 60}, 40);
  controller->endProcessPanel = panel;
  controller->nextSceneName = nextScene;
  // Activated last, so the controller already has its slider, texts, panel and scene name when the
  // screen goes live.
  root->SetActive(true);
}

}  // namespace

void LoadingSceneController::Register(engine::World& world, std::string nextScene) {
  world.RegisterScene(std::string(kScene),
                      [nextScene](engine::World& w) { BuildLoadingScene(w, nextScene); });
}

// For example 0.125 gives 12.5 and reads "Loading 12%", while 0.375 gives 37.5 and reads "Loading
// 38%".
std::string LoadingSceneController::PercentText(float value) {
  // nearbyint rounds halves to even under the default rounding mode.
  return fmt::format("Loading {}%", static_cast<int>(std::nearbyint(value * 100.0)));
}

void LoadingSceneController::Start() {
  StartRoutine(RunProgessScene());
}

engine::Routine LoadingSceneController::RunProgessScene() {
  if (slider) slider->SetValue(0);
  if (processPercentTxt) processPercentTxt->text = PercentText(0);
  if (endProcessPanel) endProcessPanel->SetActive(false);
  asyncOperation = world().LoadSceneAsync(nextSceneName);
  // Must follow the load call without a suspension in between, or the next scene could take over
  // before the bar has filled.
  asyncOperation->allowSceneActivation = false;
  float t = 0;
  // A zero or negative duration skips the loop, so the division by `duration` below is never
  // reached with zero.
  while (t < duration) {
    float dt = world().time().DeltaTime();
    t += dt;
    if (slider) {
      // Each frame adds its share of the duration: with 5 s and a frame of 0.02 s the bar grows by
      // 0.004. The percent text follows the slider's value, not t, so it is left alone when there
      // is no slider.
      slider->SetValue(slider->value() + dt / duration);
      if (processPercentTxt) processPercentTxt->text = PercentText(slider->value());
    }
    co_await engine::NextFrame{};
  }
  // Read only after the bar has filled, so a remote value that arrives during the fill still
  // counts.
  if (!world().Get<StaticValue>().EnableAOA)
    OnCloseAOA();
  else
    ShowAOAOnEndProcess();
  // The path without an ad waits here too, but the next scene is already released by then and the
  // check below does nothing.
  co_await engine::Wait{3};
  // The main scene goes on even when the ad never reports its end.
  if (!aoaClosed) OnCloseAOA();
}

void LoadingSceneController::ShowAOAOnEndProcess() {
  if (endProcessPanel) endProcessPanel->SetActive(true);
  // The ad may close after this screen is gone, so the callback goes through a Ref instead of a
  // bare pointer.
  engine::Ref<LoadingSceneController> self = this;
  AdManager::Instance()->ShowAOA([self] {
    if (self) self->OnCloseAOA();
  });
}

void LoadingSceneController::OnCloseAOA() {
  // A late ad callback can follow the timeout, so repeated calls have to do nothing.
  if (aoaClosed) return;
  aoaClosed = true;
  if (endProcessPanel) endProcessPanel->SetActive(false);
  if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

}  // namespace ThirdPartySDK
