#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "app/sdl/SectionRender.h"
#include "engine/render/Color.h"
#include "game/level/SectionOverlay.h"

// `valdrin --render-section` on a small fixture section: the picture is checked by its pixels
// where the tiles, the empty air, the enemy marker, the arena's spawn point and the gate are.
namespace {

namespace fs = std::filesystem;
using Valdrin::App::SectionRender;
using Valdrin::Maps::SectionOverlay;

constexpr int kTile = SectionRender::kPixelsPerTile;

// 40 x 6 tiles, far wider than any screen: ground on the two bottom rows, a start gate, an enemy,
// an arena spawn point and the gate that ends the level.
constexpr const char* kFixture = R"({
  "map": [
    "#......................................#",
    "#......................................#",
    "#......................................#",
    "#.S....................................#",
    "########################################",
    "########################################"
  ],
  "legend": {"S": {"type": "gate", "name": "start", "startLevel": true}},
  "objects": [
    {"type": "enemy", "at": [5, 3], "enemyType": "range1"},
    {"type": "gate", "at": [10, 3], "name": "exit", "endLevel": true},
    {"type": "arena", "trigger": [6, 0, 4, 4], "walls": [[14, 0, 1, 4]],
     "spawnPoints": [{"at": [8, 3], "enemyTypes": ["enemyA1"]}], "turns": [["enemyA1"]]}
  ]
})";

struct Picture {
  SDL_Surface* surface = nullptr;
  explicit Picture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded) surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~Picture() { SDL_FreeSurface(surface); }
  engine::Color At(int x, int y) const {
    auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    const Uint8* p = row + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  // The middle of a tile, or a point `up` tiles above its bottom.
  engine::Color Tile(float col, float row, float up = 0.5f) const {
    return At(static_cast<int>((col + 0.5f) * kTile), static_cast<int>((row + 1 - up) * kTile));
  }
};

bool Near(engine::Color a, engine::Color b, float tolerance = 0.05f) {
  return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
         std::abs(a.b - b.b) < tolerance;
}

struct SectionRenderTest : ::testing::Test {
  SectionRenderTest() {
    assets = fs::temp_directory_path() / ("valdrin-render-test-" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::create_directories(assets / "sections");
    fs::copy(fs::path(VALDRIN_SOURCE_DIR) / "assets" / "records", assets / "records");
    std::ofstream(assets / "sections" / "fixture.json") << kFixture;
  }
  ~SectionRenderTest() override { fs::remove_all(assets); }

  int Render(const std::string& id, std::string& errors) {
    std::ostringstream out, err;
    int status =
        SectionRender::Section(assets.string(), id, (assets / "out.png").string(), out, err);
    errors = err.str();
    return status;
  }

  fs::path assets;
};

TEST_F(SectionRenderTest, DrawsTilesAirMarkersAndGatesWhereTheMapPutsThem) {
  std::string errors;
  ASSERT_EQ(Render("fixture", errors), 0) << errors;
  Picture png((assets / "out.png").string());
  ASSERT_NE(png.surface, nullptr);
  EXPECT_EQ(png.surface->w, 40 * kTile);
  EXPECT_EQ(png.surface->h, 6 * kTile);
  // Ground: earth, not the night sky; the air above it is the sky.
  engine::Color sky = engine::Color::Rgb(0x1B1F3B);
  for (float col : {4.0f, 37.0f}) {
    engine::Color ground = png.Tile(col, 5);
    EXPECT_FALSE(Near(ground, sky)) << "column " << col;
    EXPECT_GT(ground.r, ground.b) << "earth is warm, column " << col;
  }
  EXPECT_TRUE(Near(png.Tile(4, 1), sky));
  // The enemy marker stands on its cell, the spawn point on its own, the gates on theirs.
  EXPECT_TRUE(Near(png.Tile(5, 3, 0.6f), SectionOverlay::kEnemy));
  EXPECT_TRUE(Near(png.Tile(8, 3, 0.5f), SectionOverlay::kSpawn, 0.1f));
  for (float gateCol : {2.0f, 10.0f}) {
    engine::Color gate = png.Tile(gateCol, 3, 0.2f);
    EXPECT_FALSE(Near(gate, sky)) << "gate at column " << gateCol;
    EXPECT_GT(gate.b, gate.r) << "gate at column " << gateCol;
  }
}

TEST_F(SectionRenderTest, UnknownAndBrokenSectionsFailWithTheirProblems) {
  std::ofstream(assets / "sections" / "broken.json") << R"({"map": ["#..", "#"]})";
  std::string errors;
  EXPECT_EQ(Render("nowhere", errors), 1);
  EXPECT_NE(errors.find("no section \"nowhere\""), std::string::npos) << errors;
  EXPECT_EQ(Render("broken", errors), 1);
  EXPECT_NE(errors.find("broken.json"), std::string::npos) << errors;
  EXPECT_FALSE(fs::exists(assets / "out.png"));
}

}  // namespace
