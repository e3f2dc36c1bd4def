#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "app/FrontEnd.h"
#include "app/sdl/SoftwareFrame.h"
#include "engine/core/World.h"
#include "game/wiring/GameApp.h"

// Frames of the sample level as a player sees them, drawn by the software renderer at 1280 x 720
// and checked by their pixels: how the level opens, the edges of the map, the backdrop.
namespace {

namespace fs = std::filesystem;
using Valdrin::App::SoftwareFrame;
using Valdrin::App::SpriteImages;

constexpr int kW = 1280, kH = 720;
const engine::Color kBackground = engine::Color::Rgb(0x1B1F3B);

bool Near(engine::Color a, engine::Color b, float tolerance = 0.03f) {
  return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
         std::abs(a.b - b.b) < tolerance;
}

struct Frame {
  int index;
  std::vector<engine::Color> pixels;
  engine::Color At(int x, int y) const { return pixels[static_cast<size_t>(y) * kW + x]; }
};

// Plays the sample level's committed script once and keeps the frames the tests look at.
class LevelFrames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    fs::path data =
        fs::temp_directory_path() / ("valdrin-level-frames-" + std::to_string(::getpid()));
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
    SpriteImages images = SpriteImages::Draw(content.sprites);
    SoftwareFrame frame(kW, kH, images, app.world().log());
    const int wanted[] = {2, 400, 760, 1000};
    for (int i = 1; i <= wanted[std::size(wanted) - 1]; ++i) {
      app.Frame(0);
      if (std::find(std::begin(wanted), std::end(wanted), i) == std::end(wanted)) continue;
      // The world only (the HUD over it is not what these frames check), and the backdrop alone.
      engine::DrawList world = app.world().LastDrawList();
      world.canvas.clear();
      engine::DrawList backdrop = world;
      std::erase_if(backdrop.world, [](const engine::DrawItem& item) {
        auto* sprite = std::get_if<engine::SpriteDraw>(&item.data);
        return !sprite || sprite->spriteId.rfind("bg.", 0) != 0;
      });
      auto keep = [&](const engine::DrawList& list, std::vector<Frame>& into) {
        frame.Render(list);
        Frame kept{i, {}};
        kept.pixels.reserve(static_cast<size_t>(kW) * kH);
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x) kept.pixels.push_back(frame.Pixel(x, y));
        into.push_back(std::move(kept));
      };
      keep(world, frames_);
      keep(backdrop, backdrops_);
    }
    fs::remove_all(data);
  }
  static void TearDownTestSuite() {
    frames_.clear();
    backdrops_.clear();
  }

  // Fraction of the pixels of rows [y0, y1) showing the camera's plain background.
  static float EmptyShare(const Frame& f, int y0, int y1) {
    int empty = 0, all = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = 0; x < kW; x += 2, ++all) empty += Near(f.At(x, y), kBackground);
    return static_cast<float>(empty) / static_cast<float>(all);
  }

  static inline std::vector<Frame> frames_;
  static inline std::vector<Frame> backdrops_;
};

// The level's first frames show the start gate's surroundings (ground, backdrop), not the map's
// corner with half the screen empty; and the map fills the screen down to its bottom edge.
TEST_F(LevelFrames, TheViewStaysOnTheMap) {
  for (const Frame& f : frames_) {
    SCOPED_TRACE("frame " + std::to_string(f.index));
    EXPECT_LT(EmptyShare(f, kH / 2, kH), 0.01f) << "nothing but the map in the lower half";
    EXPECT_LT(EmptyShare(f, kH - 120, kH), 0.001f) << "no empty band below the map";
  }
}

// The sky moves with the camera as one picture: its moon shows once and whole, never cut by a
// seam; the hills repeat without steps in their outline.
TEST_F(LevelFrames, TheBackdropHasNoSeams) {
  for (const Frame& f : backdrops_) {
    SCOPED_TRACE("frame " + std::to_string(f.index));
    // The moon: ice to white, in the upper half, counted by columns so that thin things of the same
    // colours (health bars, shots) do not count: its columns hold at least 20 such pixels.
    std::vector<int> column(kW, 0);
    for (int y = 0; y < kH / 2; ++y)
      for (int x = 0; x < kW; ++x) {
        engine::Color c = f.At(x, y);
        column[static_cast<size_t>(x)] += c.b > 0.9f && c.g > 0.8f;
      }
    int moon = 0, minX = kW, maxX = -1, runs = 0;
    for (int x = 0; x < kW; ++x) {
      if (column[static_cast<size_t>(x)] < 20) continue;
      if (x == 0 || column[static_cast<size_t>(x) - 1] < 20) ++runs;
      moon += column[static_cast<size_t>(x)];
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
    }
    if (moon > 0) {
      float width = static_cast<float>(maxX - minX + 1);
      EXPECT_EQ(runs, 1) << "one moon, not two";
      EXPECT_LT(width, 220) << "one moon, not two";
      // A seam cut away over a third of the disc.
      EXPECT_GT(static_cast<float>(moon), 0.7f * 3.14159f * width * width / 4) << "a whole moon";
    }
    // The hills' outline: the first light (mist) pixel from the top, column by column, away from
    // the moon's halo (of the same light blue).
    std::vector<int> edge;
    for (int x = 0; x < kW; ++x) {
      int found = -1;
      if (moon > 0 && x > minX - 120 && x < maxX + 120) {
        edge.push_back(found);
        continue;
      }
      auto mist = [&](int y) {
        engine::Color c = f.At(x, y);
        return c.b > 0.55f && c.b < 0.8f && c.r > 0.35f && c.r < 0.55f && c.g > 0.38f && c.g < 0.6f;
      };
      // The top of a run of at least 16 mist pixels: small things of that colour in front (a
      // damage number, a health bar) are not the hills.
      for (int y = 100, run = 0; y < kH - 60 && found < 0; ++y) {
        run = mist(y) ? run + 1 : 0;
        if (run == 16) found = y - 15;
      }
      edge.push_back(found);
    }
    int steps = 0;
    for (size_t x = 1; x < edge.size(); ++x) {
      if (edge[x] < 0 || edge[x - 1] < 0) continue;
      if (std::abs(edge[x] - edge[x - 1]) > 6) ++steps;
    }
    EXPECT_EQ(steps, 0) << "steps in the hills' outline";
  }
}

}  // namespace
