#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/FrontEnd.h"
#include "app/sdl/SoftwareFrame.h"
#include "engine/core/World.h"
#include "game/ui/menus/PopUpSelectBooster.h"
#include "game/ui/tutorial/TutorialsView.h"
#include "game/wiring/GameApp.h"

// A popup covers the level screen under it: the booster choice opened in the first level, while
// the tutorial's panel and finger show, draws its body in one colour over them.
namespace {

namespace fs = std::filesystem;
using Valdrin::App::SoftwareFrame;
using Valdrin::App::SpriteImages;

constexpr int kW = 1280, kH = 720;

TEST(PopupCover, TheBoosterChoiceHidesTheTutorialFingerAndTheHudUnderItsBody) {
  fs::path data = fs::temp_directory_path() / ("valdrin-popup-cover-" + std::to_string(::getpid()));
  fs::remove_all(data);
  Valdrin::RunOptions run;
  run.headless = true;
  run.dataDir = data.string();
  run.level = std::pair{0, 0};
  run.seed = 1;
  Valdrin::App::FrontEndOptions options;
  options.inputScript = std::string(VALDRIN_SOURCE_DIR) + "/tests/scripts/boosters.input";
  Valdrin::GameApp app(run);
  app.world().log().SetConsoleOutput(false);
  app.StartUp();
  auto content = Valdrin::App::Content::Load();
  Valdrin::App::Prepare(app, options, content, false);
  // The script jumps into the booster pickup at frame 278; the choice is open and still by 320.
  for (int i = 0; i < 320; ++i) app.Frame(0);
  auto* popup = app.world().FindObjectOfType<Valdrin::UI::PopUpSelectBooster>();
  ASSERT_TRUE(popup && popup->gameObject().activeInHierarchy());
  auto* tutorial = app.world().FindObjectOfType<Valdrin::Tutorials::PlayerControl::TutorialsView>();
  ASSERT_TRUE(tutorial && tutorial->point && tutorial->point->activeInHierarchy())
      << "the tutorial's finger is under the popup";

  SpriteImages images = SpriteImages::Draw(content.sprites);
  SoftwareFrame frame(kW, kH, images, app.world().log());
  frame.Render(app.world().LastDrawList());
  fs::remove_all(data);
  // Below the title, left of the cards: the finger (over the tutorial's key cap, top left of the
  // screen) and, at the bottom, the item slots lie under the body.
  const engine::Color body = frame.Pixel(kW / 2, 920 * kH / 1080);
  struct Spot {
    const char* what;
    int x, y;
  };
  for (const Spot& s : {Spot{"finger", 345, 100}, Spot{"finger tip", 345, 140},
                        Spot{"item slot", 453, 640}, Spot{"joystick", 215, 600}}) {
    engine::Color c = frame.Pixel(s.x, s.y);
    EXPECT_TRUE(std::abs(c.r - body.r) < 0.01f && std::abs(c.g - body.g) < 0.01f &&
                std::abs(c.b - body.b) < 0.01f)
        << s.what << " shows through: " << c.r << " " << c.g << " " << c.b;
  }
  const engine::Color panel = engine::Color::Rgb(0x232842);
  EXPECT_NEAR(body.r, panel.r, 0.01f) << "the body is the panel colour, with nothing under it";
  EXPECT_NEAR(body.b, panel.b, 0.01f);
}

}  // namespace
