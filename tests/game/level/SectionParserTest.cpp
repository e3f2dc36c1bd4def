/*
 * Tests the way from section JSON to checked section data, and the checks that come after it.
 * ParseSection turns tiles, legend letters and listed objects into world positions or into issues
 * with a file, a place and a message. UnknownSprites then compares picture ids with a list of
 * known ones, MergeTiles groups tiles into rectangles, and SectionCatalog checks gates across
 * sections and levels. A table of broken files pins the error texts, and the authored sections are
 * loaded as a whole at the end. A parse result holds both data and issues, so tests look at ok()
 * before trusting the data.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/level/SectionCatalog.h"
#include "game/level/SectionGeometry.h"
#include "game/level/SectionJson.h"
#include "game/level/SectionParser.h"
#include "game/level/SectionSprites.h"

namespace Valdrin::Maps {
namespace {

// One issue per line, each ending in a newline; one test compares this text exactly, so the format
// matters beyond failure output.
std::string AllIssues(const std::vector<SectionIssue>& issues) {
  std::string text;
  for (auto& i : issues) text += i.ToString() + "\n";
  return text;
}

TEST(SectionParser, ReadsTilesObjectsAndWorldPositions) {
  // A 10 x 4 map that uses each tile letter, with objects placed both by letter and by "objects".
  // With tiles of 2 units it covers x 0 to 20 and y 0 to 8.
  const char* text = R"({
    "tileSize": 2,
    "camera": {"size": 8},
    "map": [
      "..........",
      "S..f....RE",
      "###==#~~##",
      "#||###~~##"
    ],
    "legend": {
      "S": {"type": "gate", "name": "in", "startLevel": true},
      "E": {"type": "gate", "name": "out", "endLevel": true, "out": [8, 1]},
      "f": {"type": "plant", "kind": "flower3"},
      "R": {"type": "revive"}
    },
    "objects": [
      {"type": "enemy", "at": [4, 1], "enemyType": "range1"},
      {"type": "elevator", "at": [2, 0], "from": [2, 0], "to": [8, 0], "speed": 2, "width": 2},
      {"type": "chest", "at": [5, 1], "contents": ["booster", "coin"]}
    ],
    "parallax": [{"sprite": "forest-far", "factor": 0.8}],
    "fixedCamera": {"at": [5, 1], "size": 4}
  })";
  SectionParseResult r = ParseSection(text, "s.json", "s");
  ASSERT_TRUE(r.ok()) << AllIssues(r.issues);
  const SectionData& s = r.section;
  EXPECT_EQ(s.columns, 10);
  EXPECT_EQ(s.rows, 4);
  // At takes the column first and then the row, counted from the top, in the same order as "at" in
  // the JSON.
  EXPECT_EQ(s.At(0, 2), TileKind::Solid);
  EXPECT_EQ(s.At(3, 2), TileKind::OneWay);
  EXPECT_EQ(s.At(1, 3), TileKind::WallCling);
  EXPECT_EQ(s.At(6, 3), TileKind::Abyss);
  EXPECT_EQ(s.At(0, 1), TileKind::Empty) << "a legend letter leaves an empty tile";
  // Camera sizes are authored in tiles: 8 tiles of 2 units.
  EXPECT_FLOAT_EQ(s.cameraSize, 16);

  ASSERT_EQ(s.gates.size(), 2u);
  // Feet at the bottom middle of the cell: column 0 -> x 1, row 1 of 4 -> y 4.
  EXPECT_EQ(s.gates[0].posPlayerIn, glm::vec2(1, 4));
  // The gate is in column 0, so its walk-out point is in column 3, at x = 3 * 2 + 1 = 7.
  EXPECT_EQ(s.gates[0].posPlayerOut, glm::vec2(7, 4)) << "by default 3 tiles towards the middle";
  EXPECT_TRUE(s.gates[0].startLevel);
  // An "out" cell replaces the default: column 8 gives x 17, only one tile from the gate.
  EXPECT_EQ(s.gates[1].posPlayerOut, glm::vec2(17, 4));
  // An object placed by a letter remembers its cell and its letter, so later checks can point to
  // the spot on the map instead of a JSON path.
  EXPECT_EQ(s.gates[1].source.where, "map row 1, column 9 (legend 'E')");

  ASSERT_EQ(s.plants.size(), 1u);
  EXPECT_EQ(s.plants[0].type, FlowerAndGrassType::flower3);
  ASSERT_EQ(s.enemies.size(), 1u);
  EXPECT_EQ(s.enemies[0].enemyType, EnemyType::range1);
  ASSERT_EQ(s.elevators.size(), 1u);
  // Unlike feet, which use the bottom edge of a row, a platform's point is the row's top edge: row
  // 0 of 4 ends at y 8.
  EXPECT_EQ(s.elevators[0].posStart, glm::vec2(5, 8)) << "platform tops are the top of their row";
  EXPECT_EQ(s.elevators[0].posEnd, glm::vec2(17, 8));
  // The speed is scaled as well, from 2 tiles to 4 units per second.
  EXPECT_FLOAT_EQ(s.elevators[0].speed, 4);
  ASSERT_TRUE(s.chest);
  EXPECT_EQ(s.chest->contents, (std::vector<ItemType>{ItemType::booster, ItemType::coin}));

  // One abyss box of 2 x 2 tiles; the fall puts the hero back at R.
  ASSERT_EQ(s.abysses.size(), 1u);
  // Columns 6 and 7 give x 12 to 16; rows 2 and 3, the lowest two, give y 0 to 4.
  EXPECT_EQ(s.abysses[0].area.min, glm::vec2(12, 0));
  EXPECT_EQ(s.abysses[0].area.max, glm::vec2(16, 4));
  EXPECT_EQ(s.abysses[0].playerRivivePosition, glm::vec2(17, 4));

  EXPECT_EQ(s.leftSideMap.x, 0);
  EXPECT_EQ(s.rightSideMap.x, 20);
  ASSERT_EQ(s.parallax.size(), 1u);
  EXPECT_FLOAT_EQ(s.parallax[0].parallaxFactor, 0.8f);
  // The layer gives no size of its own and gets that of the whole map, 10 x 4 tiles.
  EXPECT_EQ(s.parallax[0].size, glm::vec2(20, 8));
  ASSERT_TRUE(s.fixedCamera);
  // The camera is aimed at the middle of its cell, not at its bottom edge: row 1 of 4 spans y 4 to
  // 6, so y is 5.
  EXPECT_EQ(s.fixedCamera->position, glm::vec2(11, 5));
  EXPECT_FLOAT_EQ(s.fixedCamera->size, 8);
}

// A decor stands on the tile below its cell, or hangs from the one above it with "hang".
TEST(SectionParser, DecorStandsOnItsFloorOrHangsFromItsCeiling) {
  SectionParseResult r = ParseSection(R"({
    "map": ["####", "S.bc", "####"],
    "legend": {"S": {"type": "gate", "startLevel": true},
               "b": {"type": "decor", "sprite": "prop.act4.grate", "size": [2, 3], "overTiles": true},
               "c": {"type": "decor", "sprite": "prop.act4.chain", "hang": true}}
  })",
                                      "s.json", "s");
  ASSERT_TRUE(r.ok()) << AllIssues(r.issues);
  ASSERT_EQ(r.section.decors.size(), 2u);
  const DecorData& grate = r.section.decors[0];
  // x = 2 * 2 + 1 = 5, and row 1 of 3 has its bottom edge at y = (3 - 1 - 1) * 2 = 2. The width of
  // 2 tiles does not move the anchor off its own column.
  EXPECT_EQ(grate.anchor, glm::vec2(5, 2)) << "bottom middle of column 2, row 1";
  EXPECT_EQ(grate.size, glm::vec2(4, 6)) << "tiles of 2 units";
  EXPECT_FALSE(grate.hang);
  EXPECT_TRUE(grate.overTiles);
  const DecorData& chain = r.section.decors[1];
  // Hanging moves the anchor from the bottom to the top edge of the same cell, from y 2 to y 4.
  EXPECT_EQ(chain.anchor, glm::vec2(7, 4)) << "top middle of column 3, row 1: the ceiling's face";
  EXPECT_EQ(chain.size, glm::vec2(2, 2)) << "one tile by default";
  EXPECT_FALSE(chain.overTiles);
}

// A misspelt picture would show as a magenta marker in play: the asset check names it.
TEST(SectionSprites, NamesEveryPictureWithoutARecipe) {
  SectionParseResult r = ParseSection(R"({
    "map": ["S.bB", "####"],
    "legend": {"S": {"type": "gate", "startLevel": true},
               "b": {"type": "decor", "sprite": "prop.act4.banner"},
               "B": {"type": "decor", "sprite": "prop.act4.baner"}},
    "parallax": [{"sprite": "bg.act4.sky", "factor": 1}, {"sprite": "bg.act4.skyy", "factor": 1}]
  })",
                                      "s.json", "s");
  // The parser accepts sprite ids without knowing which pictures exist, so the two misspelt ones
  // pass here and are left to the separate check.
  ASSERT_TRUE(r.ok()) << AllIssues(r.issues);
  // The second argument lists the ids that do have a recipe; the two misspelt ids differ from them
  // by one letter.
  auto issues = UnknownSprites(r.section, {"bg.act4.sky", "prop.act4.banner"});
  // Compared as a whole, which also pins the order, parallax before decors, and that the correctly
  // spelt pictures add no line.
  EXPECT_EQ(AllIssues(issues),
            "s.json: /parallax/1/sprite: the layer's picture \"bg.act4.skyy\" has no recipe in "
            "sprites/\n"
            "s.json: map row 0, column 3 (legend 'B'): the decor's sprite \"prop.act4.baner\" has "
            "no recipe in sprites/\n");
  EXPECT_TRUE(HasErrors(issues));
}

TEST(SectionGeometry, MergesTilesIntoFewRectangles) {
  SectionParseResult r = ParseSection(R"({"map": [
      "S.........",
      "######..##",
      "######..##",
      "##########"]
    , "legend": {"S": {"type": "gate", "startLevel": true}}})",
                                      "s.json", "s");
  ASSERT_TRUE(r.ok()) << AllIssues(r.issues);
  // The rectangles are 6 x 2 and 2 x 2 for the pillars and 10 x 1 for the bottom row: 12 + 4 + 10
  // = 26 tiles.
  auto spans = MergeTiles(r.section, TileKind::Solid);
  int covered = 0;
  for (auto& span : spans) covered += span.width * span.height;
  // The solid tiles number 8 + 8 + 10 = 26. A tile covered twice would raise the sum and a missed
  // one would lower it; the span count below then shows that tiles were really merged.
  EXPECT_EQ(covered, 26);
  EXPECT_EQ(spans.size(), 3u) << "two pillars down to the bottom row, and the bottom row";
}

// One broken file and the issue it must raise. `name` becomes part of the test's name, so it has
// to be unique and made of letters, digits or underscores. `where` is matched as the beginning of
// the issue's place, which lets a case name an object without its field, and an empty one matches
// any place. `message` may be any part of the issue's text.
struct BrokenCase {
  const char* name;
  const char* text;
  const char* where;
  const char* message;
};

// A valid frame around each broken part: the start gate stands on the floor.
const BrokenCase kBroken[] = {
    {"NotJson", "{\n  \"map\": [,]\n}", "line 2", "not valid JSON"},
    {"NumberTooLarge", R"({"map": ["S...", "####"], "tileSize": 1e999})", "line 1",
     "not valid JSON"},
    {"NotAnObject", "[1, 2]", "", "holds one JSON object"},
    // Numbers the old checks let through that broke the game (a tile of 0 units, overflowing
    // float-to-int conversions): each is held to its range in game/config/ContentRanges.h.
    {"TileSizeTiny",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}, "tileSize": 1e-300})",
     "/tileSize", "1e-300 is out of range (0.1 to 16 world units)"},
    {"CameraSizeHuge",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}, "camera": {"size": 1e300}})",
     "/camera/size", "1e+300 is out of range (1 to 100 tiles)"},
    {"JumpPlatformWidthHuge",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}, "objects": [{"type": "jumpPlatform", "at": [2, 0], "width": 1e300}]})",
     "/objects/0/width", "1e+300 is out of range (0.5 to 50 tiles)"},
    {"ElevatorSpeedHuge",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}, "objects": [{"type": "elevator", "at": [2, 0], "from": [2, 0], "to": [3, 0], "speed": 1e300}]})",
     "/objects/0/speed", "1e+300 is out of range (more than 0, at most 50 tiles per second)"},
    {"ElevatorWidthHuge",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}, "objects": [{"type": "elevator", "at": [2, 0], "from": [2, 0], "to": [3, 0], "width": 1e9}]})",
     "/objects/0/width", "1000000000 is out of range (0.5 to 50 tiles)"},
    {"MissingMap", R"({"legend": {}})", "/map", "missing"},
    {"RowNotText", R"({"map": ["S...", 5]})", "/map/1", "expected a text row"},
    {"RaggedRow",
     R"({"map": ["S...", "###", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}})",
     "map row 1, column 0", "row has 3 letters, but row 0 has 4"},
    {"UnknownLetter",
     R"({"map": ["S..x", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}})",
     "map row 0, column 3", "unknown letter 'x'"},
    {"LegendKeyIsTileLetter",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}, "#": {"type": "revive"}}})",
     "/legend/#", "is a tile letter"},
    {"LegendKeyTooLong",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}, "ab": {"type": "revive"}}})",
     "/legend/ab", "one printable ASCII letter"},
    {"UnknownEnemyType",
     R"({"map": ["S.e.", "####"], "legend": {"S": {"type": "gate", "startLevel": true}, "e": {"type": "enemy", "enemyType": "rangee1"}}})",
     "/legend/e/enemyType", "unknown enemy type \"rangee1\""},
    // A known name without an enemy of ours (a kind not built yet).
    {"EnemyTypeWithoutEnemy",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}, "objects": [{"type": "enemy", "at": [2, 0], "enemyType": "enemyA9"}]})",
     "/objects/0", "marker at map row 0, column 2 names enemy type \"enemyA9\", which has no enemy"},
    {"ArenaTurnWithoutEnemy",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}, "objects": [{"type": "arena", "trigger": [0, 0, 4, 1], "spawnPoints": [{"at": [3, 0], "enemyTypes": ["enemyA1", "enemyA9"]}], "turns": [["enemyA9"]]}]})",
     "/objects/0/turns/0", "enemy type \"enemyA9\" has no enemy"},
    {"MisspeltField",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true, "nextSecton": "b"}}})",
     "/legend/S/nextSecton", "unknown field"},
    {"WrongFieldType",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": "yes"}}})",
     "/legend/S/startLevel", "expected true or false, found a text"},
    {"UnknownObjectType",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}, "objects": [{"type": "cannon", "at": [1, 0]}]})",
     "/objects/0/type", "unknown object type \"cannon\""},
    {"ObjectOutsideMap",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}, "objects": [{"type": "plant", "kind": "grass1", "at": [4, 0]}]})",
     "/objects/0/at", "outside the 4 x 2 map"},
    {"NoFloorUnderStartGate",
     R"({"map": ["S...", "....", "#..."], "legend": {"S": {"type": "gate", "startLevel": true}}})",
     "map row 0, column 0 (legend 'S')", "walk-out point of start gate \"gate-0\" has no floor"},
    {"StartGateAboveAbyss",
     R"({"map": ["S...R", "...##", "~~~##"], "legend": {"S": {"type": "gate", "startLevel": true, "out": [1, 0]}, "R": {"type": "revive"}}})",
     "map row 0, column 0 (legend 'S')", "below it is an abyss"},
    {"GateOutInsideGround",
     R"({"map": ["S...", "##.#", "####"], "legend": {"S": {"type": "gate", "startLevel": true, "out": [1, 1]}}})",
     "map row 0, column 0 (legend 'S')", "inside solid ground"},
    {"EnterableGateWithoutNext", R"({"map": ["G...", "####"], "legend": {"G": {"type": "gate"}}})",
     "map row 0, column 0 (legend 'G')", "names no \"next\" section"},
    {"DuplicateGateNames",
     R"({"map": ["S..E", "####"], "legend": {"S": {"type": "gate", "name": "a", "startLevel": true}, "E": {"type": "gate", "name": "a", "endLevel": true}}})",
     "map row 0, column 3 (legend 'E')", "two gates are named \"a\""},
    {"AbyssWithoutRevivePoint",
     R"({"map": ["S...", "##~#"], "legend": {"S": {"type": "gate", "startLevel": true}}})",
     "map row 1, column 2", "no revive point"},
    {"ArenaTurnWithoutSpawnPoint",
     R"({"map": ["S.....", "######"], "legend": {"S": {"type": "gate", "startLevel": true}},
         "objects": [{"type": "arena", "trigger": [2, 0, 1, 1],
                      "spawnPoints": [{"at": [4, 0], "enemyTypes": ["range1"]}],
                      "turns": [["range1"], ["range1", "melee3"]]}]})",
     "/objects/0/turns/1",
     "no spawn point of the arena at map row 0, column 2 allows enemy type \"melee3\""},
    {"ArenaTurnWithNoEnemies",
     R"({"map": ["S.....", "######"], "legend": {"S": {"type": "gate", "startLevel": true}},
         "objects": [{"type": "arena", "trigger": [2, 0, 1, 1], "walls": [[1, 0, 1, 1]],
                      "spawnPoints": [{"at": [4, 0], "enemyTypes": ["range1"]}], "turns": [["range1"], []]}]})",
     "/objects/0/turns/1", "turn 1 of the arena at map row 0, column 2 has no enemies"},
    {"ArenaWithoutWalls",
     R"({"map": ["S.....", "######"], "legend": {"S": {"type": "gate", "startLevel": true}},
         "objects": [{"type": "arena", "trigger": [3, 0, 2, 1],
                      "spawnPoints": [{"at": [4, 0], "enemyTypes": ["range1"]}], "turns": [["range1"]]}]})",
     "/objects/0", "the arena at map row 0, column 3 needs its \"walls\""},
    {"ArenaWithAnEmptyWallList",
     R"({"map": ["S.....", "######"], "legend": {"S": {"type": "gate", "startLevel": true}},
         "objects": [{"type": "arena", "trigger": [3, 0, 2, 1], "walls": [],
                      "spawnPoints": [{"at": [4, 0], "enemyTypes": ["range1"]}], "turns": [["range1"]]}]})",
     "/objects/0/walls", "needs its \"walls\""},
    {"ArenaWithoutTrigger",
     R"({"map": ["S.....", "######"], "legend": {"S": {"type": "gate", "startLevel": true}},
         "objects": [{"type": "arena", "walls": [[1, 0, 1, 1]],
                      "spawnPoints": [{"at": [4, 0], "enemyTypes": ["range1"]}], "turns": [["range1"]]}]})",
     "/objects/0", "an arena needs its \"trigger\""},
    {"ArenaWithoutSpawnPoints",
     R"({"map": ["S.....", "######"], "legend": {"S": {"type": "gate", "startLevel": true}},
         "objects": [{"type": "arena", "trigger": [2, 0, 1, 1], "turns": [["range1"]]}]})",
     "/objects/0", "at least one spawn point"},
    {"ArenaUnknownGate",
     R"({"map": ["S.....", "######"], "legend": {"S": {"type": "gate", "startLevel": true}},
         "objects": [{"type": "arena", "trigger": [2, 0, 1, 1], "gate": "exit",
                      "spawnPoints": [{"at": [4, 0], "enemyTypes": ["range1"]}], "turns": [["range1"]]}]})",
     "/objects/0/gate", "no gate named \"exit\""},
    {"ArenaHidesTheGateTheHeroComesIn",
     R"({"map": ["S.....", "######"], "legend": {"S": {"type": "gate", "name": "in", "next": "b"}},
         "objects": [{"type": "arena", "trigger": [2, 0, 1, 1], "walls": [[3, 0, 1, 1]], "gate": "in",
                      "spawnPoints": [{"at": [4, 0], "enemyTypes": ["range1"]}], "turns": [["range1"]]}]})",
     "/objects/0/gate",
     "gate \"in\" brings the hero into the section; the arena at map row 0, column 2 cannot hide "
     "it"},
    {"ArenaByLetter",
     R"({"map": ["S.A...", "######"], "legend": {"S": {"type": "gate", "startLevel": true}, "A": {"type": "arena"}}})",
     "/legend/A", "placed in \"objects\""},
    {"TwoChests",
     R"({"map": ["S.CC", "####"], "legend": {"S": {"type": "gate", "startLevel": true}, "C": {"type": "chest"}}})",
     "map row 0, column 3 (legend 'C')", "at most one chest"},
    {"TrapWithoutArea",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}, "objects": [{"type": "trap", "damage": 10}]})",
     "/objects/0", "a trap needs its \"area\""},
    {"TrapWithoutDamage",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}, "objects": [{"type": "trap", "area": [1, 0, 2, 1]}]})",
     "/objects/0", "needs its \"damage\""},
    {"ElevatorStandingStill",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}, "objects": [{"type": "elevator", "at": [2, 0], "from": [2, 0], "to": [2, 0]}]})",
     "/objects/0/to", "the same point"},
    {"IdDiffersFromFileName",
     R"({"id": "other", "map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}})",
     "/id", "differs from the file name"},
    {"UnknownPlantKind",
     R"({"map": ["Sp..", "####"], "legend": {"S": {"type": "gate", "startLevel": true}, "p": {"type": "plant", "kind": "tree"}}})",
     "/legend/p/kind", "unknown plant kind \"tree\""},
    {"PickupOfUnknownType",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}, "objects": [{"type": "pickup", "at": [2, 0], "itemType": "gem"}]})",
     "/objects/0/itemType", "pickup at map row 0, column 2 has an unknown item type \"gem\""},
    {"BoosterPickupWithoutBoosterType",
     R"({"map": ["S.b.", "####"], "legend": {"S": {"type": "gate", "startLevel": true}, "b": {"type": "pickup", "itemType": "booster"}}})",
     "map row 0, column 2", "booster pickup at map row 0, column 2 needs its \"boosterType\""},
    {"BoosterPickupOfNoBooster",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}, "objects": [{"type": "pickup", "at": [3, 0], "itemType": "booster", "boosterType": "None"}]})",
     "/objects/0/boosterType",
     "booster pickup at map row 0, column 3 has an unknown booster type \"None\""},
    {"DecorWithoutSprite",
     R"({"map": ["S.d.", "####"], "legend": {"S": {"type": "gate", "startLevel": true}, "d": {"type": "decor"}}})",
     "map row 0, column 2 (legend 'd')", "a decor needs its \"sprite\""},
    {"DecorOfNoSize",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}, "objects": [{"type": "decor", "at": [2, 0], "sprite": "prop.gate", "size": [0, 2]}]})",
     "/objects/0/size", "0 is out of range"},
    {"ParallaxWithoutFactor",
     R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}, "parallax": [{"sprite": "sky"}]})",
     "/parallax/0", "needs its \"factor\""},
};

// Runs once for each entry of kBroken. An entry should break one thing in an otherwise sound
// section. In NoFloorUnderStartGate, for example, the gate in column 0 walks out to column 3, and
// no row has a tile there; in StartGateAboveAbyss the "out" cell is in column 1, where the first
// tile further down is an abyss.
class BrokenSection : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSection, IsReportedWithPlaceAndReason) {
  const BrokenCase& c = GetParam();
  SectionParseResult r = ParseSection(c.text, "assets/sections/broken.json", "broken");
  EXPECT_FALSE(r.ok());
  // Other issues may come along with the expected one, so the list is searched and its order and
  // length are left open. Place and message must belong to the same issue, and it must be an
  // error.
  bool found = false;
  for (auto& issue : r.issues)
    if (issue.IsError() && issue.where.find(c.where) == 0 &&
        issue.message.find(c.message) != std::string::npos)
      found = true;
  EXPECT_TRUE(found) << "expected at \"" << c.where << "\": \"" << c.message << "\"; got:\n"
                     << AllIssues(r.issues);
  // The path is carried through unchanged as the caller gave it, also for problems found before
  // any JSON could be read.
  for (auto& issue : r.issues) EXPECT_EQ(issue.file, "assets/sections/broken.json");
}

// Names each test after its case, so a failure shows up as NotJson or RaggedRow instead of an
// index, and a single case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Files, BrokenSection, testing::ValuesIn(kBroken),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                           return info.param.name;
                         });

TEST(SectionParser, RepeatedLegendLetterReportsItsFieldsOnce) {
  // The letter e stands in four cells but has one legend entry, and the mistake is in the entry.
  SectionParseResult r = ParseSection(
      R"({"map": ["Seeee", "#####"], "legend": {"S": {"type": "gate", "startLevel": true}, "e": {"type": "enemy", "enemyType": "nobody"}}})",
      "f.json", "f");
  int count = 0;
  // Adds 1 for each issue that mentions the bad value, so a report for each cell would give 4.
  for (auto& issue : r.issues) count += issue.message.find("nobody") != std::string::npos;
  EXPECT_EQ(count, 1) << AllIssues(r.issues);
}

TEST(SectionParser, IssueTextNamesFilePlaceAndProblem) {
  SectionParseResult r = ParseSection(
      R"({"map": ["S..x", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}})",
      "assets/sections/a.json", "a");
  ASSERT_FALSE(r.issues.empty());
  // The text is file, place and message, joined by a colon and a space. The expected message also
  // lists the tile letters, so adding a tile kind changes this test.
  EXPECT_EQ(r.issues[0].ToString(),
            "assets/sections/a.json: map row 0, column 3: unknown letter 'x': not a tile letter "
            "(.#|=~) and not in "
            "the legend");
}

// Parses a section that is meant to be valid. It uses EXPECT because GoogleTest's ASSERT macros
// return without a value and cannot be used in a function that returns one; after a failure the
// caller goes on with whatever was parsed.
SectionData Parsed(const char* text, const char* id) {
  SectionParseResult r = ParseSection(text, std::string(id) + ".json", id);
  EXPECT_TRUE(r.ok()) << AllIssues(r.issues);
  return r.section;
}

TEST(SectionCatalog, ReportsGatesToMissingSectionsAndLevelMistakes) {
  // Sections a and b lead to each other, b also has a gate to a section that does not exist, and c
  // has only an exit that ends the level.
  SectionCatalog catalog;
  catalog.Add(
      Parsed(R"({"map": ["S..G", "####"], "legend": {"S": {"type": "gate", "startLevel": true},
                         "G": {"type": "gate", "name": "on", "next": "b"}}})",
             "a"));
  catalog.Add(Parsed(
      R"({"map": ["G..E", "####"], "legend": {"G": {"type": "gate", "name": "back", "next": "a"},
                         "E": {"type": "gate", "name": "lost", "next": "nowhere", "hideOnOut": true}}})",
      "b"));
  catalog.Add(Parsed(
      R"({"map": ["...E", "####"], "legend": {"E": {"type": "gate", "endLevel": true}}})", "c"));
  // Runs after all three sections are added: a names b before b is in the catalog, so an earlier
  // check would report a good link.
  catalog.CheckLinks();
  // Only the gate to "nowhere" is reported. The end gate of c names no next section and is fine
  // without one.
  ASSERT_EQ(catalog.issues().size(), 1u);
  EXPECT_EQ(catalog.issues()[0].ToString(),
            "b.json: map row 0, column 3 (legend 'E')/next: gate \"lost\" leads to section "
            "\"nowhere\", which does not exist");

  // Checks the same gates against one level's list. A link must lead to a section of that list,
  // which is a narrower question than whether the section exists.
  auto level = catalog.CheckLevel({"a", "b"}, "level");
  ASSERT_EQ(level.size(), 1u);
  EXPECT_EQ(
      level[0].message,
      "gate \"lost\" of section \"b\" leads to \"nowhere\", which is not a section of this level");
  // Listing "nowhere" satisfies the gate that leads to it, but the listed id itself then has no
  // section, so there is still one issue.
  EXPECT_TRUE(catalog.CheckLevel({"a", "b", "nowhere"}, "level").size() == 1)
      << "nowhere is no section at all";
  // The second argument takes the place of the file name in the issues, and the place is the index
  // in the list. Section a is sound by itself, but its gate leads to b, which this level leaves
  // out.
  auto missing = catalog.CheckLevel({"a", "x"}, "level 0:1");
  ASSERT_FALSE(missing.empty());
  EXPECT_EQ(missing[0].ToString(),
            "level 0:1: listSection/0: gate \"on\" of section \"a\" leads to \"b\", which is "
            "not a section of this level");
  // Issues follow the order of the list, so the unknown section x at index 1 comes after the one
  // about a.
  EXPECT_EQ(missing[1].where, "listSection/1");
  auto noEntry = catalog.CheckLevel({"c"}, "level");
  // The end gate in c does not count as a way in, so a level of c alone gives the hero no place to
  // start.
  ASSERT_EQ(noEntry.size(), 1u);
  EXPECT_NE(noEntry[0].message.find("no gate that brings the hero in"), std::string::npos);
  // A level without sections is one problem in itself, not an empty list of problems.
  EXPECT_EQ(catalog.CheckLevel({}, "level").size(), 1u);
}

}  // namespace
}  // namespace Valdrin::Maps

namespace Valdrin::Maps {
namespace {

TEST(SampleSections, AllAuthoredSectionsAreValidAndFormOneLevel) {
  // Reads the real files from the source tree, so this test can fail because of a content change
  // with no code touched. The issues are printed to show which file is at fault.
  SectionCatalog catalog =
      SectionCatalog::LoadFolder(std::string(VALDRIN_SOURCE_DIR) + "/assets/sections");
  EXPECT_TRUE(catalog.ok()) << AllIssues(catalog.issues());
  // The sections have to be valid together as well: every gate among them must lead to a section
  // of this list. A new section of the level has to be added here to be covered.
  std::vector<std::string> level{"a0l0s0", "a0l0s1", "a0l0s2"};
  for (auto& id : level) EXPECT_TRUE(catalog.Has(id)) << id;
  EXPECT_TRUE(catalog.CheckLevel(level, "sample level").empty())
      << AllIssues(catalog.CheckLevel(level, "sample"));
  const SectionData* pit = catalog.Find("a0l0s2");
  // Stops here if the section is gone, since the next line reads through the pointer.
  ASSERT_NE(pit, nullptr);
  EXPECT_EQ(pit->abysses.size(), 1u);
  EXPECT_TRUE(catalog.Find("a0l0s0")->chest.has_value());
}

// A folder that cannot be found gives a catalog with an issue and no sections, so callers have to
// look at ok(); an empty catalog alone would not tell them why.
TEST(SectionCatalog, MissingFolderIsAnError) {
  SectionCatalog catalog = SectionCatalog::LoadFolder("/nonexistent/sections");
  EXPECT_FALSE(catalog.ok());
  EXPECT_TRUE(catalog.Ids().empty());
}

}  // namespace
TEST(SectionParser, AFileOfManyBrokenObjectsReportsTheFirstHundredThenACount) {
  std::string text =
      R"({"map": ["S...", "####"], "legend": {"S": {"type": "gate", "startLevel": true}}, "objects": [)";
  // The comma goes before every object but the first, because a trailing one would make the whole
  // text invalid JSON and leave a single syntax error. Each object has an unknown type, and no
  // "at" either, yet must count as one problem.
  for (int i = 0; i < 5000; ++i) text += std::string(i ? "," : "") + R"({"type": "cannon"})";
  SectionParseResult r = ParseSection(text + "]}", "s.json", "s");
  // The issues up to the limit are kept, and one more entry at the end stands for the rest.
  ASSERT_EQ(r.issues.size(), IssueSink::kMaxIssues + 1);
  // 5000 problems less the 100 that are kept. The count goes on after the limit is reached, so the
  // last line still tells the size of the damage.
  EXPECT_EQ(r.issues.back().message, "... and 4900 more problems");
  EXPECT_FALSE(r.ok());
}

}  // namespace Valdrin::Maps
