/*
 * Checks the bot's route finding and its decisions on small hand-made sections. The map tests
 * write a section as rows of characters, turn it into JSON, read it with the game's own parser and
 * build a BotMap from the result, so parser and map are tested together. The pilot tests fill a
 * BotView or an elevator by hand, one of them with a parsed room, and compare a single answer of
 * BotPilot with a table. Tests share helpers and constant cases but no changing state, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/bot/BotMap.h"
#include "game/bot/BotPilot.h"
#include "game/level/SectionParser.h"

// The bot's picture of a section: which gates it can reach from the start, by which moves, on
// small maps that each hold one obstacle (the hero: 2.4 wide, 8 tall, jumps about 8 tiles, leaps
// about 12 more off a cling wall).
namespace Valdrin::Bot {
namespace {

// One map and what the bot should make of it. Rows run from top to bottom. An unreachable case
// leaves the move at Walk, because its route is empty and no particular move could be found in it.
struct MapCase {
  const char* name;
  std::vector<std::string> rows;
  // Pasted as it is between the brackets of the objects list, so several objects need commas
  // between them and none at the end; an empty text gives an empty list.
  std::string objects;  // JSON list of extra objects
  bool reachable;
  // A move the route must use (Walk for none in particular).
  BotMap::Move uses = BotMap::Move::Walk;
};

// Rows go into the JSON unescaped, so they must hold no quote or backslash. The legend is the same
// for each map and gives S and G the gate names that the route test looks up.
std::string SectionJson(const MapCase& c) {
  std::string map;
  for (auto& r : c.rows) map += (map.empty() ? "\"" : ",\"") + r + "\"";
  return R"({"map": [)" + map + R"(], "legend": {
    "S": {"type": "gate", "name": "start", "startLevel": true},
    "G": {"type": "gate", "name": "goal", "endLevel": true},
    "R": {"type": "revive"}}, "objects": [)" +
         c.objects + "]}";
}

// Puts the body at the bottom and fills the height above it with open rows between two side walls:
// width 20, height 8 and a body of two rows give six filler rows, then the body. The height is the
// total, so a taller body would turn the negative difference into a huge row count. Body rows are
// not padded and must already have the full width.
std::vector<std::string> Walled(int width, int height, std::vector<std::string> body) {
  std::vector<std::string> rows(static_cast<size_t>(height - static_cast<int>(body.size())),
                                "#" + std::string(static_cast<size_t>(width - 2), '.') + "#");
  rows.insert(rows.end(), body.begin(), body.end());
  return rows;
}

// Some cases differ in one respect to pin down a limit. The two twelve-tile walls have the same
// shape, but column 11 changes from # to |, and that alone makes the gate reachable. The pits are
// 6 and 20 tiles wide, one within a leap and one beyond it.
const MapCase kCases[] = {
    {"flat", Walled(20, 8, {"#.S.............G..#", "####################"}), "", true},
    {"step of three tiles",
     Walled(20, 10,
            {"#............G.....#", "#..........#########", "#..........#########",
             "#.S........#########", "####################"}),
     "", true, BotMap::Move::Arc},
    {"wall of twelve tiles",
     Walled(20, 18,
            {"#...........G......#", "#..........#########", "#..........#########",
             "#..........#########", "#..........#########", "#..........#########",
             "#..........#########", "#..........#########", "#..........#########",
             "#..........#########", "#..........#########", "#..........#########",
             "#.S........#########", "####################"}),
     "", false},
    {"cling wall of twelve tiles",
     Walled(20, 18,
            {"#...........G......#", "#..........|########", "#..........|########",
             "#..........|########", "#..........|########", "#..........|########",
             "#..........|########", "#..........|########", "#..........|########",
             "#..........|########", "#..........|########", "#..........|########",
             "#.S........|########", "####################"}),
     "", true, BotMap::Move::Arc},
    {"pit of six tiles",
     Walled(30, 8,
            {"#.S....R...........R.......G.#", "##########......##############",
             "##########~~~~~~##############"}),
     "", true, BotMap::Move::Arc},
    {"pit of twenty tiles",
     Walled(40, 8,
            {"#.S....R.............................G.#", "##########....................##########",
             "##########~~~~~~~~~~~~~~~~~~~~##########"}),
     "", false},
    {"elevator to a ledge sixteen tiles up",
     Walled(30, 22,
            {"#..................G.........#", "#..............###############",
             "#..............###############", "#..............###############",
             "#..............###############", "#..............###############",
             "#..............###############", "#..............###############",
             "#..............###############", "#..............###############",
             "#..............###############", "#..............###############",
             "#..............###############", "#..............###############",
             "#..............###############", "#..............###############",
             "#.S............###############", "##############################"}),
     R"({"type": "elevator", "at": [12, 17], "from": [12, 17], "to": [12, 4]})", true,
     BotMap::Move::Ride},
};

TEST(BotMapTest, FindsTheWayToTheGateOnlyWhereAPlayerCould) {
  for (const MapCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto parsed = Maps::ParseSection(SectionJson(c), std::string(c.name) + ".json", "case");
    ASSERT_TRUE(parsed.ok()) << (parsed.issues.empty() ? "" : parsed.issues[0].ToString());
    const Maps::SectionData& s = parsed.section;
    BotMap map(s, HeroMotion{});
    int from = map.NodeAt(s.FindGate("start")->posPlayerIn);
    int goal = map.NodeAt(s.FindGate("goal")->posPlayerIn);
    // Both gates must lie on a node before the route is judged. Otherwise a gate the map failed to
    // place could give an empty route and pass as rightly unreachable.
    ASSERT_GE(from, 0);
    ASSERT_GE(goal, 0);
    auto route = map.Route(from, goal);
    EXPECT_EQ(!route.empty(), c.reachable);
    // Starts true when no particular move is asked for, which also lets an empty route pass. A
    // case that names Arc or Ride needs at least one such edge on its route.
    bool used = c.uses == BotMap::Move::Walk;
    for (auto& step : route) {
      const auto& edge =
          map.nodes()[static_cast<size_t>(step.from)].edges[static_cast<size_t>(step.edge)];
      used = used || edge.move == c.uses;
      // No move ends standing on a pit.
      glm::vec2 feet = map.Feet(edge.to);
      // Rows count from the top and feet from the bottom, so this is the cell under the feet: on a
      // one-row floor feet.y is one tile, which gives the row rows - 1, the floor itself.
      EXPECT_NE(s.At(static_cast<int>(feet.x / s.tileSize),
                     s.rows - static_cast<int>(feet.y / s.tileSize)),
                Maps::TileKind::Abyss);
    }
    EXPECT_TRUE(used) << "the route should use that move";
  }
}

// Whether a hero box overlaps solid ground, asked cell by cell: beyond the map's sides is wall,
// above and below it is open.
bool BlockedCellByCell(const Maps::SectionData& s, const HeroMotion& m, glm::vec2 feet) {
  float t = s.tileSize;
  // The box is drawn in by 0.05 on each side, so a hero who just touches a wall or stands exactly
  // on a floor does not count as overlapping it.
  float x0 = feet.x - m.halfWidth + 0.05f, x1 = feet.x + m.halfWidth - 0.05f;
  float y0 = feet.y + 0.05f, y1 = feet.y + m.height - 0.05f;
  // Rounding down matters left of and below the map: a plain cast would turn -0.5 into cell 0 and
  // miss that the box is outside.
  for (int c = static_cast<int>(std::floor(x0 / t)); c <= static_cast<int>(std::floor(x1 / t)); ++c)
    for (int up = static_cast<int>(std::floor(y0 / t)); up <= static_cast<int>(std::floor(y1 / t));
         ++up) {
      if (c < 0 || c >= s.columns) return true;
      // Here up counts from the bottom and At from the top, so with 7 rows up 0 is row 6. The
      // column is checked first, but a row off the map goes to At unchecked.
      Maps::TileKind k = s.At(c, s.rows - 1 - up);
      if (k == Maps::TileKind::Solid || k == Maps::TileKind::WallCling) return true;
    }
  return false;
}

TEST(BotMapTest, BlockedAnswersAsTheCellsDoUpToAndPastTheMapsEdges) {
  // The map has no closed border: its fifth row is open at both ends, so an answer at the sides
  // there must come from the rule for the outside and not from a wall cell.
  MapCase c{"edges",
            {"|......|..", "...#......", "#.......#.", "...|..#...", "..........", "#.S.R..G.#",
             "##########"},
            "",
            true};
  auto parsed = Maps::ParseSection(SectionJson(c), "edges.json", "case");
  ASSERT_TRUE(parsed.ok()) << (parsed.issues.empty() ? "" : parsed.issues[0].ToString());
  const Maps::SectionData& s = parsed.section;
  for (HeroMotion m : {HeroMotion{}, HeroMotion{.halfWidth = 0.3f, .height = 1.5f}}) {
    BotMap map(s, m);
    float t = s.tileSize;
    int mismatches = 0;
    // Steps of 0.37 and 0.29 tiles do not divide a tile evenly, so the samples fall at changing
    // offsets within the cells: 0, 0.37, 0.74, then 0.11. The sweep starts and ends outside the
    // map, with the whole hero below it at first.
    for (float x = -3 * t; x <= s.Width() + 3 * t; x += 0.37f * t)
      for (float y = -2 * t - m.height; y <= s.Height() + 2 * t; y += 0.29f * t)
        if (map.Blocked({x, y}) != BlockedCellByCell(s, m, {x, y})) {
          ADD_FAILURE() << "feet at " << x << ", " << y << " (hero " << m.halfWidth << " by "
                        << m.height << ")";
          // Leaves the whole test at the sixth mismatch, the second hero size included, so one
          // broken rule does not flood the output.
          if (++mismatches > 5) return;
        }
  }
}

// Builds a section that has gates and no tiles, enough for choosing a gate. Each pair is a gate's
// name and the section it leads to. The end gate comes last, with its own flag set and no next
// section. The gates are filled by position, so a change to the order of their fields must be
// followed here.
Maps::SectionData Gates(std::string id, std::vector<std::pair<std::string, std::string>> gates,
                        std::string endGate = "") {
  Maps::SectionData s;
  s.id = std::move(id);
  for (auto& [name, next] : gates)
    s.gates.push_back({{}, name, {}, {}, false, false, false, false, false, next});
  if (!endGate.empty())
    s.gates.push_back({{}, endGate, {}, {}, false, true, false, false, false, ""});
  return s;
}

TEST(BotPilotTest, NextGateLeadsTowardsTheLevelsLastGate) {
  // s0 -> s1 -> s3 (end); s0 -> s2 is a dead end that leads back.
  std::vector<Maps::SectionData> level = {
      Gates("s0", {{"start", ""}, {"toDeadEnd", "s2"}, {"onward", "s1"}}),
      Gates("s1", {{"back", "s0"}, {"down", "s3"}}),
      Gates("s2", {{"back", "s0"}}),
      Gates("s3", {{"back", "s1"}}, "last"),
  };
  BotView view;
  for (auto& s : level) {
    // The two lists run in parallel: entry i of both must describe the same section, since ids are
    // tied to maps by position.
    view.levelSections.push_back(s.id);
    view.levelMaps.push_back(std::make_shared<const Maps::SectionData>(s));
  }
  // In s1 and s3 the way back is listed first, so simply taking the first gate would fail. From s2
  // going back is right, as it is the only way on.
  const std::pair<int, const char*> expected[] = {
      {0, "onward"}, {1, "down"}, {2, "back"}, {3, "last"}};
  for (auto& [index, gate] : expected) {
    view.section = view.levelMaps[static_cast<size_t>(index)];
    EXPECT_EQ(BotPilot::NextGate(view), gate) << "from " << view.section->id;
  }
}

TEST(BotPilotTest, NextGateLeadsIntoABossDenThatHasNoLastGate) {
  // The boss's death ends the level: its den, the level's last section, only has the way back.
  // s0 -> s1 -> den; s0 -> s2 is a side room.
  std::vector<Maps::SectionData> level = {
      Gates("s0", {{"start", ""}, {"side", "s2"}, {"tunnel", "s1"}}),
      Gates("s1", {{"back", "s0"}, {"lair", "den"}}),
      Gates("s2", {{"back", "s0"}}),
      Gates("den", {{"back", "s1"}}),
  };
  BotView view;
  for (auto& s : level) {
    view.levelSections.push_back(s.id);
    view.levelMaps.push_back(std::make_shared<const Maps::SectionData>(s));
  }
  const std::pair<int, const char*> expected[] = {{0, "tunnel"}, {1, "lair"}, {2, "back"}};
  for (auto& [index, gate] : expected) {
    view.section = view.levelMaps[static_cast<size_t>(index)];
    EXPECT_EQ(BotPilot::NextGate(view), gate) << "from " << view.section->id;
  }
  view.section = view.levelMaps[3];
  EXPECT_EQ(BotPilot::NextGate(view), "") << "in the den the bot goes after the boss";
}

// An elevator shuttles without a stop: a step onto its platform goes when it is at that end; a
// jump onto it waits until it turns back, or the platform meets the hero on the way.
TEST(BotPilotTest, AnElevatorIsBoardedAtItsEndAndJumpedOntoOnlyOnItsWayOut) {
  // The stops are at heights 4 and 30, and a case's end picks one: 0 the start, 1 the end. Going
  // up therefore leaves stop 0 but approaches stop 1. Stepping on at 4.5 is allowed even while the
  // platform comes down, whereas a jump at 5 is refused for that same heading.
  Maps::ElevatorData lift;
  lift.posStart = {10, 4};
  lift.posEnd = {10, 30};
  const glm::vec2 up{0, 0.1f}, down{0, -0.1f}, still{0, 0};
  struct Case {
    const char* name;
    glm::vec2 at;
    glm::vec2 heading;
    int end;
    bool jump;
    bool boardable;
  };
  const Case cases[] = {
      {"step on at the foot", {10, 4.5f}, down, 0, false, true},
      {"step on when it is a tile and more away", {10, 7}, down, 0, false, false},
      {"jump on at the foot as it rises", {10, 5}, up, 0, true, true},
      {"no jump while it comes down on the hero", {10, 5}, down, 0, true, false},
      {"jump on at the top as it goes down", {10, 29}, down, 1, true, true},
      {"no jump while it comes up under the leap", {10, 29}, up, 1, true, false},
      {"first sight, not seen moving yet", {10, 4}, still, 0, true, true},
      {"at the other end", {10, 30}, down, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BotPilot::Boardable(lift, c.at, c.heading, c.end, c.jump, 2.0f), c.boardable);
  }
}

// A giant leg marks where it lands: the bot steps out of its reach on the nearer side, unless a
// wall or another marked spot is there.
TEST(BotPilotTest, AMarkedStrikeIsLeftOnTheSideThatIsClear) {
  MapCase room{"room",
               Walled(30, 8, {"#.S....#.................G...#", "##############################"}),
               "", true};
  auto parsed = Maps::ParseSection(SectionJson(room), "room.json", "room");
  ASSERT_TRUE(parsed.ok()) << (parsed.issues.empty() ? "" : parsed.issues[0].ToString());
  auto section = std::make_shared<const Maps::SectionData>(parsed.section);
  const float t = section->tileSize;
  struct Case {
    const char* name;
    float column;                  // where the hero stands on the floor (a wall is in column 7)
    // Negative means the middle of the mark lies left of the hero, so -0.5 puts the hero right of
    // it and the shorter way out is to the right.
    std::vector<float> strikesAt;  // x offsets from the hero, in tiles
    float horizontal;
  };
  const Case cases[] = {
      {"right of its middle: out to the right", 12, {-0.5f}, 1},
      {"left of its middle: out to the left", 12, {2.0f}, -1},
      {"another mark where the right side ends: out to the left", 14, {-0.5f, 4.5f}, -1},
      {"the wall where the left side ends: out to the right", 10, {0.5f}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The hero stands in the middle of the column, on top of the one-row floor. Column 10 gives x
    // at 10.5 tiles, while the wall in column 7 ends at 8, which leaves little room on the left.
    const glm::vec2 feet{(c.column + 0.5f) * t, t};
    BotView view;
    view.screen = Screen::Playing;
    view.section = section;
    view.levelSections = {"room"};
    view.levelMaps = {section};
    HeroSeen hero;
    hero.feet = feet;
    hero.grounded = true;
    hero.underControl = true;
    view.hero = hero;
    for (float dx : c.strikesAt) view.strikes.push_back({{feet.x + dx * t, feet.y}, 3});
    // A new pilot for each case keeps an earlier decision from influencing this one; the answer
    // must come from a single look at the view.
    BotPilot pilot;
    EXPECT_EQ(pilot.Decide(view).horizontal, c.horizontal);
  }
}

}  // namespace
}  // namespace Valdrin::Bot
