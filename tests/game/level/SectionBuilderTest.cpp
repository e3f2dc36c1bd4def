/*
 * Parses small sections from inline JSON, builds them as object trees in a world and inspects the
 * components that come out. The tests share one path: ParseSection yields the section data, a
 * SectionCatalog holds it, RegisterSectionTemplates turns it into a template under its id, and
 * Instantiate builds the tree. The level's list of sections is put into SectionBuildContext before
 * Instantiate, because gate targets are checked as positions in that list. Expected coordinates
 * rest on tiles of 2 units, with y growing upwards from the bottom row.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/config/Layers.h"
#include "game/level/AbyssController.h"
#include "game/level/Elevator.h"
#include "game/level/Gate.h"
#include "game/level/MapDecorations.h"
#include "game/level/Parallax.h"
#include "game/level/SectionCatalog.h"
#include "game/level/SectionController.h"
#include "game/level/SectionParser.h"
#include "game/level/TileMapView.h"
#include "game/prefabs/SectionBuilder.h"
#include "game/ui/TutorialTriggers.h"

namespace Valdrin::Prefabs {
namespace {

// A 16 x 4 map. Columns 7 and 8 are open down to two abyss tiles in the last row, column 9 beside
// them has the wall-cling tiles, and R in column 11 is where a fall puts the hero back. Cells are
// written [column, row], with row 0 at the top.
const char* kSection = R"({
  "map": [
    "#..............#",
    "#.S..f....=R..X#",
    "#######..|######",
    "#######~~|######"
  ],
  "legend": {
    "S": {"type": "gate", "name": "start", "startLevel": true},
    "X": {"type": "gate", "name": "exit", "next": "b"},
    "f": {"type": "plant", "kind": "flower2"},
    "R": {"type": "revive"}
  },
  "objects": [
    {"type": "enemy", "at": [12, 1], "enemyType": "range1"},
    {"type": "jumpPlatform", "at": [4, 0], "width": 2},
    {"type": "elevator", "at": [13, 0], "from": [13, 0], "to": [13, 1]},
    {"type": "tutorial", "area": [3, 0, 1, 2], "kind": "jump"},
    {"type": "chest", "at": [6, 1]}
  ],
  "parallax": [{"sprite": "bg.act1.sky", "factor": 1}, {"sprite": "bg.act1.far", "factor": 0.5}],
  "fixedCamera": {"at": [8, 1], "size": 6}
})";

// Searches from the section's root, so a count covers the whole built section and not one named
// child.
template <class T>
std::vector<T*> All(engine::GameObject& root) {
  return root.GetComponentsInChildren<T>(true);
}

TEST(SectionBuilder, BuildsEveryAuthoredPart) {
  engine::World world;
  Maps::SectionParseResult parsed = Maps::ParseSection(kSection, "a.json", "a");
  ASSERT_TRUE(parsed.ok()) << parsed.issues.front().ToString();
  Maps::SectionCatalog catalog;
  catalog.Add(parsed.section);
  RegisterSectionTemplates(world, catalog);
  // Gate X leads to "b"; its place in this list, 1, is the index the built gate must carry.
  world.Get<SectionBuildContext>().levelSections = {"a", "b"};
  engine::GameObject* root = world.Get<engine::Templates>().Instantiate("a");
  ASSERT_NE(root, nullptr);
  auto* section = root->GetComponent<Maps::SectionController>();
  ASSERT_NE(section, nullptr);
  EXPECT_TRUE(section->isFixCamera);
  ASSERT_TRUE(section->fixCamera);
  // The fixed camera is built switched off; it comes on when InitSection hands the view over to
  // it.
  EXPECT_FALSE(section->fixCamera->activeSelf());
  ASSERT_TRUE(section->chest);
  // The map's right end: 16 columns of 2 units each.
  EXPECT_FLOAT_EQ(section->rightSideMap->transform().Position().x, 32);

  int ground = 0, clingFaces = 0, oneWay = 0;
  for (auto* c : All<engine::Collider>(*root)) {
    if (c->gameObject().layer == Layers::Ground && !c->isTrigger && !c->oneWay) ++ground;
    if (c->gameObject().CompareTag("wallCling")) {
      ++clingFaces;
      EXPECT_TRUE(c->isTrigger);
    }
    // The object's name is part of the condition, so one-way colliders under other names are not
    // counted. The map has a single '=' tile, in row 1.
    if (c->oneWay && c->gameObject().name == "Platform") ++oneWay;
  }
  // Only a lower bound, so the test does not pin how the solid tiles are split into colliders.
  EXPECT_GE(ground, 3);
  EXPECT_EQ(clingFaces, 2);
  EXPECT_EQ(oneWay, 1);

  auto gates = All<Enviroments::Gate>(*root);
  ASSERT_EQ(gates.size(), 2u);
  EXPECT_TRUE(gates[0]->startLevel);
  EXPECT_EQ(gates[1]->nextSection, 1) << "\"b\" is the level's second section";
  // X stands in column 14 and gives no "out", so the point lies 3 tiles towards the middle, in
  // column 11: x = 11 * 2 + 1 = 23. Row 1 of 4 has its bottom edge at y = (4 - 1 - 1) * 2 = 4.
  EXPECT_EQ(gates[1]->posPlayerOut->transform().Position(), glm::vec3(23, 4, 0));
  EXPECT_EQ(gates[0]->gateBridge, gates[1]->gateBridge);

  auto abysses = All<Maps::AbyssController>(*root);
  ASSERT_EQ(abysses.size(), 1u);
  // The letter R is in column 11 of the same row, hence the same point as the exit gate's
  // walk-out.
  EXPECT_EQ(abysses[0]->playerRivivePosition->transform().Position(), glm::vec3(23, 4, 0));
  EXPECT_EQ(All<Maps::FlowerAndGrassAnimation>(*root).size(), 1u);
  EXPECT_EQ(All<Maps::JumpPlatformAnimation>(*root).size(), 2u) << "the jump pad and the elevator's deck";
  auto elevators = All<Enviroments::Elevator>(*root);
  ASSERT_EQ(elevators.size(), 1u);
  EXPECT_TRUE(elevators[0]->rb->isKinematic);
  // The JSON gives no speed, so this is the default: 4 tiles per second, in units.
  EXPECT_FLOAT_EQ(elevators[0]->speed, 8);
  auto markers = All<Maps::EnemyPosition>(*root);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0]->gameObject().layer, Layers::EnemyMarker);
  EXPECT_EQ(markers[0]->enemyType, EnemyType::range1);
  EXPECT_EQ(All<Tutorials::JumpTutorialTrigger>(*root).size(), 1u);
  EXPECT_EQ(All<Enviroments::ParallaxLayer>(*root).size(), 2u);
}

TEST(SectionBuilder, EnemyMarkersAreFoundByTheDetectorsQuery) {
  engine::World world;
  Maps::SectionParseResult parsed = Maps::ParseSection(kSection, "a.json", "a");
  Maps::SectionCatalog catalog;
  catalog.Add(parsed.section);
  RegisterSectionTemplates(world, catalog);
  world.Get<SectionBuildContext>().levelSections = {"a", "b"};
  world.Get<engine::Templates>().Instantiate("a");
  world.Tick();
  // Column 12 has its middle at x 25 and row 1 spans y 4 to 6, so the box is centred on the top
  // edge of the marker's cell. The layer mask keeps the ground around it out of the result.
  auto found = world.Get<engine::Physics>().OverlapBox({25, 6, 0}, {4, 4, 1}, 0, engine::LayerBit(Layers::EnemyMarker));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0]->GetComponent<Maps::EnemyPosition>(), nullptr);
}

// A statue's feet rest on the floor and a chain's top on the ceiling; a grate set into a wall
// draws over the tiles (behind them it would never show), and nothing of a decor collides.
TEST(SectionBuilder, DecorationsStandOrHangBehindOrOverTheTiles) {
  engine::World world;
  Maps::SectionParseResult parsed = Maps::ParseSection(R"({
    "map": ["######", "S.s.c#", "######"],
    "legend": {"S": {"type": "gate", "startLevel": true},
               "s": {"type": "decor", "sprite": "prop.act4.statue", "size": [1, 1]},
               "c": {"type": "decor", "sprite": "prop.act4.chain", "hang": true}},
    "objects": [{"type": "decor", "at": [5, 1], "sprite": "prop.act4.grate", "overTiles": true}]
  })",
                                                       "a.json", "a");
  ASSERT_TRUE(parsed.ok()) << parsed.issues.front().ToString();
  Maps::SectionCatalog catalog;
  catalog.Add(parsed.section);
  RegisterSectionTemplates(world, catalog);
  world.Get<SectionBuildContext>().levelSections = {"a"};
  engine::GameObject* root = world.Get<engine::Templates>().Instantiate("a");
  ASSERT_NE(root, nullptr);
  auto tiles = All<Maps::TileMapView>(*root);
  ASSERT_EQ(tiles.size(), 1u);
  // Keyed by sprite id. The section has three such decors, so a size of 3 means each was built,
  // and the lookups below find entries instead of inserting null ones.
  std::map<std::string, engine::SpriteRenderer*> decor;
  for (auto* sprite : All<engine::SpriteRenderer>(*root))
    if (sprite->spriteId.rfind("prop.act4.", 0) == 0) decor[sprite->spriteId] = sprite;
  ASSERT_EQ(decor.size(), 3u);

  // The pivot is a fraction of the size, so this gives the lower edge wherever the pivot lies.
  auto bottomOf = [](engine::SpriteRenderer* s) {
    return s->transform().Position().y - s->pivot.y * s->size.y;
  };
  // Row 1 of 3 spans y 2 to 4. The chain has no "size" and is one tile, 2 units, tall, so its top
  // meets the ceiling at 4.
  EXPECT_FLOAT_EQ(bottomOf(decor["prop.act4.statue"]), 2) << "on the floor's top";
  EXPECT_FLOAT_EQ(bottomOf(decor["prop.act4.chain"]) + decor["prop.act4.chain"]->size.y, 4)
      << "from the ceiling's face";
  EXPECT_LT(decor["prop.act4.statue"]->sortingLayer, tiles[0]->sortingLayer);
  EXPECT_LT(decor["prop.act4.chain"]->sortingLayer, tiles[0]->sortingLayer);
  EXPECT_GT(decor["prop.act4.grate"]->sortingLayer, tiles[0]->sortingLayer);
  for (auto& [id, sprite] : decor)
    EXPECT_TRUE(sprite->gameObject().GetComponentsInChildren<engine::Collider>(true).empty()) << id;
}

}  // namespace
}  // namespace Valdrin::Prefabs
