#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/FrontEnd.h"
#include "app/sdl/SoftwareFrame.h"
#include "engine/core/World.h"
#include "engine/input/InputPrompts.h"
#include "game/ui/tutorial/TutorialSteps.h"
#include "game/ui/tutorial/TutorialsController.h"
#include "game/wiring/GameApp.h"

// The first level's shoot step as a touch player and as a keyboard player see it, drawn by the
// software renderer: on touch the finger points at the fire button, with keys at the key cap
// naming the bound key.
namespace {

namespace fs = std::filesystem;
using Valdrin::App::SoftwareFrame;
using Valdrin::App::SpriteImages;

constexpr int kW = 1280, kH = 720;
const engine::Color kGlove = engine::Color::Rgb(0xF4F4F8);

bool Near(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 0.04f && std::abs(a.g - b.g) < 0.04f && std::abs(a.b - b.b) < 0.04f;
}

// Share of the glove's white in the box (canvas pixels of the 1280 x 720 frame).
float GloveShare(SoftwareFrame& frame, int x0, int y0, int x1, int y1) {
  int n = 0, white = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n) white += Near(frame.Pixel(x, y), kGlove);
  return static_cast<float>(white) / static_cast<float>(n);
}

// Plays the sample level until its shoot step shows, on `device`, and draws it a few frames later.
void DrawShootStep(engine::InputDevice device, SoftwareFrame*& out,
                   std::unique_ptr<SoftwareFrame>& keep, SpriteImages& images) {
  fs::path data =
      fs::temp_directory_path() / ("valdrin-tutorial-frames-" + std::to_string(::getpid()) + "-" +
                                   std::to_string(static_cast<int>(device)));
  fs::remove_all(data);
  Valdrin::RunOptions run;
  run.headless = true;
  run.dataDir = data.string();
  run.level = std::pair{0, 0};
  Valdrin::App::FrontEndOptions options;
  options.inputScript = std::string(VALDRIN_SOURCE_DIR) + "/tests/scripts/sample-level.input";
  Valdrin::GameApp app(run);
  app.world().log().SetConsoleOutput(false);
  app.StartUp();
  auto content = Valdrin::App::Content::Load();
  Valdrin::App::Prepare(app, options, content, false);
  app.world().Get<engine::InputPrompts>().device = device;
  using Valdrin::Tutorials::PlayerControl::TutorialsController;
  int typed = -1;
  for (int i = 1; i < 900 && (typed < 0 || i < typed + 3); ++i) {
    app.Frame(0);
    auto* controller = app.world().FindObjectOfType<TutorialsController>();
    auto* step = controller ? controller->CurrentStep() : nullptr;
    if (typed < 0 && step && step->IsShowing() &&
        step->stepType == StepTutorialPlayerControlType::shoot)
      typed = i;
  }
  ASSERT_GE(typed, 0) << "the shoot step never showed";
  images = SpriteImages::Draw(content.sprites);
  keep = std::make_unique<SoftwareFrame>(kW, kH, images, app.world().log());
  keep->Render(app.world().LastDrawList());
  out = keep.get();
  fs::remove_all(data);
}

TEST(TutorialFrames, TheFingerPointsAtTheFireButtonOnTouchAndAtTheKeyCapWithKeys) {
  // Where the finger's tip goes: the fire button's middle, (1920 - 210, 1080 - 200) on the
  // canvas, or the top edge of the key cap, left in the tutorial panel at (960 - 440, 300 - 55).
  // The glove hangs above the tip: its palm is 60 to 100 frame pixels higher.
  const int fireX = 1710 * kW / 1920, fireY = 880 * kH / 1080 - 60;
  const int capX = 520 * kW / 1920, capY = (245 + 14) * kH / 1080 - 60;
  SpriteImages touchImages, keyImages;
  std::unique_ptr<SoftwareFrame> touchKeep, keyKeep;
  SoftwareFrame* touch = nullptr;
  SoftwareFrame* keys = nullptr;
  DrawShootStep(engine::InputDevice::touch, touch, touchKeep, touchImages);
  DrawShootStep(engine::InputDevice::keyboard, keys, keyKeep, keyImages);
  ASSERT_TRUE(touch && keys);
  EXPECT_GT(GloveShare(*touch, fireX - 15, fireY - 40, fireX + 15, fireY), 0.5f);
  EXPECT_LT(GloveShare(*keys, fireX - 15, fireY - 40, fireX + 15, fireY), 0.1f);
  EXPECT_GT(GloveShare(*keys, capX - 15, capY - 40, capX + 15, capY), 0.5f);
  EXPECT_LT(GloveShare(*touch, capX - 15, capY - 40, capX + 15, capY), 0.1f);
}

}  // namespace
