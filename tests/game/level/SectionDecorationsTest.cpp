/*
 * Checks free-standing decorations from their JSON to the sprites built from them. The first two
 * tests stop at the parser: one looks at positions, sizes, depth and mirroring, the other at the
 * messages for malformed entries. The last one goes on through SectionCatalog and
 * RegisterSectionTemplates, instantiates the section and compares sorting layers with those of the
 * tiles, the hero and the enemies. The local Parse wraps each snippet in the same valid map, so
 * whatever is reported comes from the decoration under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/level/Parallax.h"
#include "game/level/SectionCatalog.h"
#include "game/level/SectionParser.h"
#include "game/level/TileMapView.h"
#include "game/prefabs/EnemyTemplates.h"
#include "game/prefabs/HeroTemplates.h"
#include "game/prefabs/SectionBuilder.h"

namespace Valdrin::Maps {
namespace {

// Joins the issues one per line, for failure output and so that a message can be searched for
// without knowing its index.
std::string AllIssues(const std::vector<SectionIssue>& issues) {
  std::string text;
  for (auto& i : issues) text += i.ToString() + "\n";
  return text;
}

// A 10 x 6 map with a start gate; `decorations` are objects of "objects", and the letter P at
// row 4, column 6 places `letter` when given.
SectionParseResult Parse(const std::string& decorations, const std::string& letter = "") {
  // The row with P, and P's legend entry, are added together: a letter on the map without an entry
  // is an error, and would hide what the test is after. The legend stays open after S so that the
  // entry can follow it.
  std::string text =
      std::string(R"({"map": [)") + R"("..........", "..........", "..........",)" +
      R"("..........",)" + (letter.empty() ? R"("S.........",)" : R"("S.....P...",)") +
      R"("##########"],)" + R"("legend": {"S": {"type": "gate", "startLevel": true})" +
      (letter.empty() ? "" : R"(, "P": )" + letter) + R"(}, "objects": [)" + decorations + "]}";
  return ParseSection(text, "deco.json", "deco");
}

TEST(SectionDecorations, StandOnTheirCellWithTheirSizeDepthAndMirror) {
  SectionParseResult r = Parse(
      R"({"type": "decoration", "at": [2, 4], "sprite": "prop.harbour.piling", "size": [1, 5]},
         {"type": "decoration", "at": [3.5, 2], "sprite": "prop.harbour.net", "size": [4, 3],
          "depth": "back", "flip": true},
         {"type": "decoration", "at": [8, 4], "sprite": "prop.harbour.seaweed", "size": [1.5, 3],
          "depth": "front"})",
      R"({"type": "decoration", "sprite": "prop.harbour.crate", "size": [2, 2], "depth": "props"})");
  ASSERT_TRUE(r.ok()) << AllIssues(r.issues);
  ASSERT_EQ(r.section.decorations.size(), 4u);
  // Letters come first, in reading order; then "objects".
  const DecorationData& crate = r.section.decorations[0];
  EXPECT_EQ(crate.sprite, "prop.harbour.crate");
  // Column 6, row 4 of 6 rows: the cell's bottom middle at (13, 2), on the ground's top.
  EXPECT_EQ(crate.position, glm::vec2(13, 2));
  // Sizes are given in tiles and kept in units, so 2 x 2 tiles become 4 x 4.
  EXPECT_EQ(crate.size, glm::vec2(4, 4));
  EXPECT_EQ(crate.depth, DecorationDepth::props);
  const DecorationData& piling = r.section.decorations[1];
  // Column 2 gives x = 2 * 2 + 1 = 5. Row 4 of 6 has its bottom edge at y = (6 - 1 - 4) * 2 = 2.
  EXPECT_EQ(piling.position, glm::vec2(5, 2));
  EXPECT_EQ(piling.size, glm::vec2(2, 10));
  // Mirroring is off unless "flip" asks for it.
  EXPECT_FALSE(piling.flipX);
  const DecorationData& net = r.section.decorations[2];
  // Cells may be fractional: column 3.5 gives x = 3.5 * 2 + 1 = 8, and row 2 has its bottom edge
  // at y = (6 - 1 - 2) * 2 = 6.
  EXPECT_EQ(net.position, glm::vec2(8, 6));
  EXPECT_EQ(net.depth, DecorationDepth::back);
  EXPECT_TRUE(net.flipX);
  EXPECT_EQ(r.section.decorations[3].depth, DecorationDepth::front);
}

TEST(SectionDecorations, BadDecorationsAreRejectedWithTheirPlace) {
  // One malformed decoration. `message` is the start or the whole of an expected line, with file
  // and place; where it stops after the place, the wording of the problem is left open.
  struct Case {
    const char* what;
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {"no sprite", R"({"type": "decoration", "at": [2, 4], "size": [1, 1]})",
       "deco.json: /objects/0: the decoration at map row 4, column 2 needs its \"sprite\""},
      {"empty sprite", R"({"type": "decoration", "at": [2, 4], "sprite": "", "size": [1, 1]})",
       "deco.json: /objects/0/sprite: the sprite id is empty"},
      {"no size", R"({"type": "decoration", "at": [2, 4], "sprite": "prop.harbour.crate"})",
       "deco.json: /objects/0: the decoration at map row 4, column 2 needs its \"size\""},
      {"flat",
       R"({"type": "decoration", "at": [2, 4], "sprite": "prop.harbour.crate", "size": [2, 0]})",
       "deco.json: /objects/0/size: 0 is out of range"},
      {"huge",
       R"({"type": "decoration", "at": [2, 4], "sprite": "prop.harbour.crate", "size": [1e30, 2]})",
       "deco.json: /objects/0/size: 1e+30 is out of range"},
      {"size not a pair",
       R"({"type": "decoration", "at": [2, 4], "sprite": "prop.harbour.crate", "size": 2})",
       "deco.json: /objects/0/size"},
      {"unknown depth",
       R"({"type": "decoration", "at": [2, 4], "sprite": "prop.harbour.crate", "size": [2, 2], "depth": "under"})",
       "deco.json: /objects/0/depth: unknown depth \"under\" (known: back, props, front)"},
      {"misspelt field",
       R"({"type": "decoration", "at": [2, 4], "sprite": "prop.harbour.crate", "size": [2, 2], "flipped": true})",
       "deco.json: /objects/0/flipped"},
  };
  // Each snippet is the first entry of "objects", hence the /objects/0 in the expected places. A
  // problem with the whole entry stops there, while a problem with one field adds the field's
  // name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SectionParseResult r = Parse(c.json);
    EXPECT_FALSE(r.ok());
    // An unknown field is reported; the decoration itself is sound and kept.
    if (std::string(c.what) != "misspelt field") {
      // A decoration with a missing or unusable value is dropped whole, not kept with a default in
      // place of the bad value.
      EXPECT_TRUE(r.section.decorations.empty());
    }
    std::string all = AllIssues(r.issues);
    EXPECT_NE(all.find(c.message), std::string::npos) << all;
  }
}

// Built, a decoration is a sprite standing on its point: the back one behind the tiles, the
// front one over the hero (and marked as foreground).
TEST(SectionDecorations, BuildAsSpritesAtTheirDepth) {
  // The crate names no depth, so it also shows where a decoration goes by default: between the
  // tiles and the characters.
  SectionParseResult r = Parse(
      R"({"type": "decoration", "at": [2, 4], "sprite": "prop.harbour.piling", "size": [1, 5], "depth": "back"},
         {"type": "decoration", "at": [5, 4], "sprite": "prop.harbour.crate", "size": [2, 2], "flip": true},
         {"type": "decoration", "at": [8, 4], "sprite": "prop.harbour.seaweed", "size": [1.5, 3], "depth": "front"})");
  ASSERT_TRUE(r.ok()) << AllIssues(r.issues);
  engine::World world;
  SectionCatalog catalog;
  catalog.Add(r.section);
  Prefabs::RegisterSectionTemplates(world, catalog);
  // The section is the only one of its level and its start gate leads nowhere, so the list holds
  // just its own id.
  world.Get<Prefabs::SectionBuildContext>().levelSections = {"deco"};
  engine::GameObject* root = world.Get<engine::Templates>().Instantiate("deco");
  ASSERT_NE(root, nullptr);
  // Returns the first sprite with this id, or null; the assertion after the three lookups keeps a
  // missing one from being dereferenced.
  auto find = [&](const std::string& id) -> engine::SpriteRenderer* {
    for (auto* s : root->GetComponentsInChildren<engine::SpriteRenderer>(true))
      if (s->spriteId == id) return s;
    return nullptr;
  };
  auto* piling = find("prop.harbour.piling");
  auto* crate = find("prop.harbour.crate");
  auto* seaweed = find("prop.harbour.seaweed");
  ASSERT_TRUE(piling && crate && seaweed);
  EXPECT_EQ(piling->size, glm::vec2(2, 10));
  // With the pivot at the bottom middle, the object's position is the point the decoration stands
  // on, and the sprite grows upwards from it.
  EXPECT_EQ(piling->pivot, glm::vec2(0.5f, 0));
  EXPECT_EQ(glm::vec2(piling->transform().Position()), glm::vec2(5, 2));
  EXPECT_TRUE(crate->flipX);
  EXPECT_FALSE(piling->flipX);

  auto* tiles = root->GetComponentInChildren<TileMapView>(true);
  ASSERT_NE(tiles, nullptr);
  int tilesLayer = tiles->sortingLayer;
  // The lower of the two layers, so a crate below it is drawn behind the hero and the enemies
  // alike.
  int heroLayer =
      std::min(Prefabs::HeroTemplates::kSortingLayer, Prefabs::EnemyTemplates::kSortingLayer);
  EXPECT_LT(piling->sortingLayer, tilesLayer);
  EXPECT_GT(crate->sortingLayer, tilesLayer);
  EXPECT_LT(crate->sortingLayer, heroLayer);
  EXPECT_GT(seaweed->sortingLayer, heroLayer);
  // Only the front decoration gets the foreground component; the crate, at the default depth, must
  // not have it.
  EXPECT_NE(seaweed->gameObject().GetComponent<Enviroments::ForegroundTop>(), nullptr);
  EXPECT_EQ(crate->gameObject().GetComponent<Enviroments::ForegroundTop>(), nullptr);
}

}  // namespace
}  // namespace Valdrin::Maps
