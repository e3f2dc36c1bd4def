/*
 * Parses a small section from JSON, draws it once through TileMapView and counts the resulting
 * sprites by id. The map is three rows of 200 columns, far wider than the view, so the same draw
 * also shows that distant columns are left out.
 */
#include <gtest/gtest.h>

#include <map>
#include <variant>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "game/level/SectionParser.h"
#include "game/level/TileMapView.h"

namespace Valdrin::Maps {
namespace {

TEST(TileMapView, DrawsTheTilesInViewWithTopsWhereTheSkyIsOpen) {
  std::string wide(200, '#');
  std::string air(200, '.');
  air[1] = 'S';
  air[5] = '=';
  // A cling wall column: its tiles have their own look.
  air[8] = '|';
  std::string clingRow = wide;
  clingRow[8] = '|';
  SectionParseResult r =
      ParseSection(R"({"tileSet": "act2", "map": [")" + air + R"(", ")" + clingRow + R"(", ")" +
                       wide + R"("], "legend": {"S": {"type": "gate", "startLevel": true}}})",
                   "t.json", "t");
  ASSERT_TRUE(r.ok()) << r.issues.front().ToString();
  engine::World world;
  auto* view = world.CreateObject("Tiles")->AddComponent<TileMapView>();
  view->section = std::make_shared<SectionData>(r.section);
  engine::DrawList list;
  list.camera.center = {10, 3};
  list.camera.orthographicSize = 4;
  view->Draw(list);
  std::map<std::string, int> count;
  float maxX = 0;
  for (auto& item : list.world) {
    auto& sprite = std::get<engine::SpriteDraw>(item.data);
    // An id that was never drawn reads as 0 from the map, so a missing sprite shows up as a failed
    // count.
    ++count[sprite.spriteId];
    maxX = std::max(maxX, sprite.transform.t.x);
  }
  EXPECT_EQ(count["tile.act2.platform"], 1);
  EXPECT_GT(count["tile.act2.top"], 5);
  EXPECT_EQ(count["tile.act2.cling"], 2) << "the cling wall's two tiles";
  // An ordinary column has a top in the middle row and a fill below it. Column 8 has cling tiles
  // in the upper two rows and only a fill at the bottom, hence one fill more than tops.
  EXPECT_EQ(count["tile.act2.top"] + 1, count["tile.act2.fill"])
      << "a top and a fill per other column in view";
  EXPECT_LT(maxX, 40) << "columns far outside the view are not drawn";
}

}  // namespace
}  // namespace Valdrin::Maps
