/*
 * Fills small draw lists by hand, renders them in software and reads pixels back, so the picture
 * itself is checked. The sprite book and its images are made once and shared by the suite, while
 * each fixture test gets a fresh world, list and 640 x 360 frame. A test adds its items, sorts the
 * list if it uses layers, renders, and then samples by world point through At or by raw pixel. One
 * test needs no frame and checks only how window points map to the canvas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

#include "app/sdl/DrawListRenderer.h"
#include "app/sdl/SoftwareFrame.h"
#include "engine/core/World.h"

using Valdrin::App::DrawListRenderer;
using Valdrin::App::SoftwareFrame;
using Valdrin::App::SpriteImages;

namespace {

// Alpha is ignored. The default tolerance is about 10 of 255 steps per channel, enough to absorb
// rounding while still telling the scene's colours apart.
bool Near(engine::Color a, engine::Color b, float tolerance = 0.04f) {
  return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
         std::abs(a.b - b.b) < tolerance;
}

// A known scene at 640 x 360: the camera at the origin shows 10 units of height, so one unit is
// 36 pixels and the world point (x, y) lands on pixel (320 + 36x, 180 - 36y).
struct FrameFixture : ::testing::Test {
  // Runs before the suite's first fixture object is built, which matters because each fixture
  // passes images to its frame. The book has to be loaded before the images are drawn from it.
  static void SetUpTestSuite() {
    book = Valdrin::Art::SpriteBook::Load(VALDRIN_SOURCE_DIR "/assets/sprites");
    images = SpriteImages::Draw(book);
  }
  FrameFixture() {
    world.log().SetConsoleOutput(false);
    list.camera.center = {0, 0};
    list.camera.orthographicSize = 5;
    list.camera.background = engine::Color::Rgb(0x1B1F3B);
  }
  // The casts drop the fraction: (3.3, 0.4) gives 438.8 and 165.6, so pixel (438, 165) is read.
  // Nothing is clamped, so a sample point must lie on the picture, within about 8.8 units sideways
  // and 5 units up or down.
  static glm::ivec2 Px(glm::vec2 w) {
    return {static_cast<int>(320 + 36 * w.x), static_cast<int>(180 - 36 * w.y)};
  }
  engine::Color At(glm::vec2 worldPoint) {
    glm::ivec2 p = Px(worldPoint);
    return frame.Pixel(p.x, p.y);
  }

  static inline Valdrin::Art::SpriteBook book;
  static inline SpriteImages images;
  engine::World world;
  engine::DrawList list;
  // Must stay declared after world, because members are built in declaration order and the frame
  // is given the world's log.
  SoftwareFrame frame{640, 360, images, world.log()};
};

TEST_F(FrameFixture, KnownSceneShowsTilesHeroCoinTextAndAClippedPanel) {
  ASSERT_TRUE(frame.Ok());
  for (int x = -9; x <= 9; ++x) {
    engine::SpriteDraw tile;
    tile.spriteId = "tile.act1.top";
    tile.transform = engine::Affine2::Translation({x + 0.5f, -3.5f});
    list.AddWorld(tile);
  }
  // The hero's stand-in: a violet body with a dark outline.
  engine::ShapeDraw body;
  body.kind = engine::ShapeKind::Rect;
  body.transform = engine::Affine2::Translation({-4, -1.5f});
  body.size = {1, 2};
  body.fill = engine::Color::Rgb(0x7B4FC9);
  body.outline = engine::Color::Rgb(0x15182B);
  body.outlineWidth = 0.15f;
  list.AddWorld(body, 1);
  engine::SpriteDraw coin;
  coin.spriteId = "pickup.coin";
  coin.transform = engine::Affine2::Trs({3, 0}, 0, {2, 2});
  list.AddWorld(coin, 1);
  // Canvas: a panel larger than its clip, and a line of text (canvas scale is 1/3 here).
  list.AddCanvas(engine::PushClip{{60, 60}, {600, 300}});
  engine::ShapeDraw panel;
  // Centred on (300, 150), the panel covers canvas 0..600 by 0..300. Pixel (10, 10) is canvas (30,
  // 30), inside the panel but outside the clip that starts at 60, so only clipping can leave the
  // sky visible there.
  panel.transform = engine::Affine2::Translation({300, 150});
  panel.size = {600, 300};
  panel.fill = engine::Color::Rgb(0xF2C14E);
  list.AddCanvas(panel);
  // The clip has to end before the text is added, or the text at (1500, 900) would fall outside
  // it.
  list.AddCanvas(engine::PopClip{});
  engine::TextDraw text;
  text.text = "VALDRIN";
  text.position = {1500, 900};
  text.fontSize = 120;
  text.color = engine::Color::Rgb(0xF4F4F8);
  text.outline = engine::Color::Black();
  text.outlineWidth = 6;
  list.AddCanvas(text);
  list.Sort();
  frame.Render(list);

  EXPECT_TRUE(Near(At({0, 3}), engine::Color::Rgb(0x1B1F3B)))
      << "empty sky shows the camera's background";
  // The tile's centre is at -3.5, so the two samples lie 0.4 above it, in the grass, and 0.35
  // below it, in the earth.
  engine::Color grass = At({0.5f, -3.1f});
  EXPECT_GT(grass.g, grass.r);
  EXPECT_GT(grass.g, grass.b) << "the top of a tile is grass";
  engine::Color earth = At({0.5f, -3.85f});
  EXPECT_GT(earth.r, earth.b) << "below the grass is earth";
  EXPECT_TRUE(Near(At({-4, -1.5f}), engine::Color::Rgb(0x7B4FC9))) << "the hero's body";
  // This is the body's left edge: the centre at -4 less half the width of 1. The outline there is
  // 0.15 units wide, about 5 pixels.
  EXPECT_TRUE(Near(At({-4.5f, -1.5f}), engine::Color::Rgb(0x15182B), 0.08f))
      << "its outline on the edge";
  engine::Color gold = At({3.3f, 0.4f});
  EXPECT_GT(gold.r, 0.8f);
  EXPECT_GT(gold.g, 0.6f);
  EXPECT_LT(gold.b, 0.5f) << "the coin is gold";

  // Canvas point (x, y) is pixel (x / 3, y / 3).
  EXPECT_TRUE(Near(frame.Pixel(100, 50), engine::Color::Rgb(0xF2C14E))) << "inside the clip";
  EXPECT_TRUE(Near(frame.Pixel(10, 10), engine::Color::Rgb(0x1B1F3B)))
      << "the panel is clipped at its top-left";
  EXPECT_TRUE(Near(frame.Pixel(199, 50), engine::Color::Rgb(0xF2C14E)));
  EXPECT_FALSE(Near(frame.Pixel(203, 50), engine::Color::Rgb(0xF2C14E))) << "and on the right";
  // The text's position (1500, 900) is pixel (500, 300), the middle of this 200 x 40 box. Counting
  // pixels instead of probing fixed ones keeps the check independent of exact letter shapes.
  int white = 0, dark = 0;
  for (int y = 280; y < 320; ++y)
    for (int x = 400; x < 600; ++x) {
      engine::Color c = frame.Pixel(x, y);
      white += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
      dark += c.r < 0.05f && c.g < 0.05f && c.b < 0.05f;
    }
  EXPECT_GT(white, 300) << "the text's letters are drawn";
  EXPECT_GT(dark, 200) << "with their outline";
}

TEST_F(FrameFixture, SpriteFillAmountsAndMissingSprites) {
  engine::LogCapture log(world.log());
  // The full bar spans x from -4 to 0. Half filled, it should stop at -2, so the samples at -3.5
  // and -0.5 fall on either side of the cut.
  engine::SpriteDraw bar;
  bar.spriteId = "tile.act4.fill";
  bar.transform = engine::Affine2::Translation({-2, 2});
  bar.size = {4, 1};
  bar.fillAmount = 0.5f;
  list.AddWorld(bar);
  engine::SpriteDraw missing;
  missing.spriteId = "no.such.sprite";
  missing.transform = engine::Affine2::Translation({2, -2});
  missing.size = {2, 2};
  list.AddWorld(missing);
  // Added a second time on purpose: two draws of the same unknown sprite in one frame must still
  // give a single log entry.
  list.AddWorld(missing);
  frame.Render(list);
  EXPECT_FALSE(Near(At({-3.5f, 2}), engine::Color::Rgb(0x1B1F3B))) << "the left half is drawn";
  EXPECT_TRUE(Near(At({-0.5f, 2}), engine::Color::Rgb(0x1B1F3B))) << "the right half is not";
  engine::Color marker = At({1.3f, -1.3f});
  EXPECT_GT(marker.r, 0.9f);
  EXPECT_LT(marker.g, 0.1f);
  EXPECT_GT(marker.b, 0.9f) << "an unknown sprite shows the magenta marker";
  EXPECT_EQ(log.Count("Sprite 'no.such.sprite' has no recipe in assets/sprites/"), 1u)
      << "and is reported once";
}

// A cling wall must read apart from plain ground: lighter edges where the hero holds on and
// grooves down its face, in every act's tile set.
TEST_F(FrameFixture, ClingWallsLookUnlikeGround) {
  for (const char* act : {"act1", "act2", "act3", "act4"}) {
    SCOPED_TRACE(act);
    // Drops the previous act's tiles, and the camera settings with them, so the centre and size
    // have to be set again for Px to hold.
    list = {};
    list.camera.center = {0, 0};
    list.camera.orthographicSize = 5;
    for (auto [kind, x] : {std::pair{"fill", -2.0f}, std::pair{"cling", 2.0f}}) {
      engine::SpriteDraw tile;
      tile.spriteId = std::string("tile.") + act + "." + kind;
      tile.transform = engine::Affine2::Translation({x, 0});
      tile.size = {3, 3};
      list.AddWorld(tile);
    }
    frame.Render(list);
    auto luminance = [](engine::Color c) { return 0.3f * c.r + 0.6f * c.g + 0.1f * c.b; };
    // Just inside the left edge, and on the groove a quarter across (16 of 64 texels).
    float groundEdge = luminance(At({-3.45f, 0.3f})), clingEdge = luminance(At({0.55f, 0.3f}));
    EXPECT_GT(clingEdge, groundEdge + 0.08f) << "a lighter edge";
    // Each tile is 3 units wide, so a quarter across is 0.75: from the left edges at -3.5 and 0.5
    // that gives -2.75 and 1.25. Both tiles are sampled at the same height, so like is compared
    // with like.
    float groundFace = luminance(At({-2.75f, 0.3f})), clingGroove = luminance(At({1.25f, 0.3f}));
    EXPECT_LT(clingGroove, groundFace - 0.02f) << "a darker groove";
  }
}

TEST_F(FrameFixture, ScreenshotsAreRealPngs) {
  list.camera.background = engine::Color::Rgb(0xD7263D);
  frame.Render(list);
  // The process id keeps parallel runs apart. The directory isn't created here, so SavePng must
  // make it for the save to succeed.
  auto path = std::filesystem::temp_directory_path() /
              ("valdrin-shot-" + std::to_string(::getpid())) / "a.png";
  std::string error;
  ASSERT_TRUE(frame.SavePng(path.string(), error)) << error;
  SDL_Surface* read = IMG_Load(path.string().c_str());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->w, 640);
  // The loaded surface's pixel format depends on the file. RGBA32 fixes the byte order as red,
  // green, blue, alpha, and PNG is lossless, so the bytes can be compared exactly.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
  auto* p = static_cast<Uint8*>(rgba->pixels) + 100 * rgba->pitch + 100 * 4;
  EXPECT_EQ(p[0], 0xD7);
  EXPECT_EQ(p[1], 0x26);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(read);
  std::filesystem::remove_all(path.parent_path());
  EXPECT_FALSE(frame.SavePng("/proc/no/such/dir/x.png", error));
}

// The 1920 x 1080 canvas is scaled to fit and centred. In a 1000 x 1000 window it is 562.5 high,
// leaving bars of 218.75, so that window height maps to canvas y 0. In 2000 x 500 it is about
// 888.9 wide, with side bars of about 555.55.
TEST(CanvasMapping, LetterboxesTheCanvasIntoAnyWindow) {
  struct Case {
    int w, h;
    glm::vec2 window, canvas;
  };
  for (const Case& c :
       {Case{1920, 1080, {960, 540}, {960, 540}}, Case{1280, 720, {0, 0}, {0, 0}},
        Case{1280, 720, {1280, 720}, {1920, 1080}}, Case{1000, 1000, {500, 218.75f}, {960, 0}},
        Case{2000, 500, {555.55f, 0}, {0, 0}}}) {
    glm::vec2 got = DrawListRenderer::WindowToCanvas(c.window, c.w, c.h);
    EXPECT_NEAR(got.x, c.canvas.x, 0.1f) << c.w << "x" << c.h;
    EXPECT_NEAR(got.y, c.canvas.y, 0.1f) << c.w << "x" << c.h;
  }
}

TEST_F(FrameFixture, TheCanvasIsDrawnOverTheWorld) {
  engine::ShapeDraw ground;
  ground.kind = engine::ShapeKind::Rect;
  ground.transform = engine::Affine2::Translation({0, 0});
  ground.size = {40, 40};
  ground.fill = engine::Color::Rgb(0xC03030);
  list.AddWorld(ground, 100, 100);  // the highest layer and order of the world
  engine::ShapeDraw button;
  button.kind = engine::ShapeKind::Rect;
  button.transform = engine::Affine2::Translation({960, 540});
  // 300 canvas units are 100 pixels here, so the button covers x 270..370 and y 130..230. Pixel
  // (20, 20) is well outside it, while the ground fills the whole view.
  button.size = {300, 300};
  button.fill = engine::Color::Rgb(0x3050C0);
  list.AddCanvas(button);
  list.Sort();
  frame.Render(list);
  EXPECT_TRUE(Near(frame.Pixel(320, 180), engine::Color::Rgb(0x3050C0)))
      << "the UI where both overlap";
  EXPECT_TRUE(Near(frame.Pixel(20, 20), engine::Color::Rgb(0xC03030))) << "the world elsewhere";
}

}  // namespace
