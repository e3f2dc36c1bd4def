/*
 * Checks a parsed section for problems that show only when its parts are seen together, and
 * reports them to the issue sink. CheckSection runs the steps one after another and does not stop
 * at an error, so one run can report problems of several kinds. The abyss step also writes to the
 * section: it appends one box with its revive position for each merged span of abyss tiles. A
 * second run on the same section would therefore add those boxes again.
 */
#include "game/level/SectionChecks.h"

#include <algorithm>
#include <limits>
#include <set>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "game/config/EnumNames.h"
#include "game/level/EnemyChecks.h"
#include "game/level/SectionGeometry.h"

namespace Valdrin::Maps {

namespace {

// Floor gives an empty text; both callers rule it out before they ask for a description.
std::string DescribeFloor(FloorCheck check) {
  switch (check) {
    case FloorCheck::NoFloor:
      return "there is no floor under it";
    case FloorCheck::Abyss:
      return "below it is an abyss";
    case FloorCheck::InsideGround:
      return "it is inside solid ground";
    case FloorCheck::Floor:
      break;
  }
  return {};
}

void CheckGates(const SectionData& s, IssueSink& issues) {
  std::set<std::string> names;
  int entries = 0;
  for (auto& g : s.gates) {
    // Compared with exactly 2, so three entry gates give this error once, at the second of them.
    if (g.entry && ++entries == 2)
      issues.Error(g.source.where, "a section has one entry gate; another gate is already marked \"entry\"");
    if (g.entry && g.endLevel) issues.Error(g.source.where, "the level's last gate cannot be the entry gate");
    if (!names.insert(g.name).second)
      issues.Error(g.source.where, fmt::format("two gates are named \"{}\"", g.name));
    // Start gates, end gates and gates with hideOnOut may leave "next" empty; any other gate must
    // name a section.
    bool canBeEntered = !g.endLevel && !g.startLevel && !g.hideOnOut;
    if (canBeEntered && g.next.empty())
      issues.Error(g.source.where, fmt::format("gate \"{}\" can be entered but names no \"next\" section", g.name));
    if (g.endLevel && !g.next.empty())
      issues.Warning(g.source.where, fmt::format("gate \"{}\" ends the level; its \"next\" is not used", g.name));
    FloorCheck floor = CheckFloorBelow(s, g.posPlayerOut);
    if (floor != FloorCheck::Floor) {
      std::string what = g.startLevel ? "start gate" : "gate";
      issues.Error(g.source.where, fmt::format("the walk-out point of {} \"{}\" has no floor: {}", what, g.name,
                                               DescribeFloor(floor)));
    }
  }
}

// The gate that walks the hero in when the section is built: the entry gate, else the first gate
// of the file that does not end the level. The level's start gate also brings it in.
bool BringsTheHeroIn(const SectionData& s, const GateData& gate) {
  if (gate.startLevel || gate.entry) return true;
  // One gate marked as entry anywhere in the section switches off the fallback to file order
  // below.
  if (std::any_of(s.gates.begin(), s.gates.end(), [](const GateData& g) { return g.entry; }))
    return false;
  // Gates are compared by address, so the argument must be an element of s.gates, as FindGate
  // returns it; a copy would never match. With gates A (ends the level), B and C and no entry
  // gate, the answer is true for B and false for C.
  for (const GateData& g : s.gates)
    if (!g.endLevel) return &g == &gate;
  return false;
}

void CheckArenas(const SectionData& s, IssueSink& issues) {
  std::set<std::string> gatesUsed;
  for (auto& a : s.arenas) {
    const std::string& where = a.source.where;
    std::string arena = "the arena at " + AreaPlace(s, a.trigger);
    if (a.spawnPoints.empty()) issues.Error(where, arena + " needs at least one spawn point");
    if (a.turns.empty()) issues.Error(where, arena + " needs at least one turn of enemies");
    for (size_t t = 0; t < a.turns.size(); ++t) {
      // Made anew for each turn: a type listed five times in one turn is reported once, but again
      // if a later turn uses it.
      std::set<EnemyType> reported;
      for (EnemyType type : a.turns[t]) {
        bool allowed = std::any_of(a.spawnPoints.begin(), a.spawnPoints.end(), [&](const SpawnPointData& p) {
          return std::find(p.enemyTypes.begin(), p.enemyTypes.end(), type) != p.enemyTypes.end();
        });
        // The wave would search for a place for this enemy for ever.
        if (!allowed && reported.insert(type).second)
          issues.Error(
              fmt::format("{}/turns/{}", where, t),
              fmt::format("no spawn point of {} allows enemy type \"{}\"", arena, EnumName(type)));
      }
    }
    // Only a warning, because an enemy left without any spawn point is already an error above.
    for (size_t i = 0; i < a.spawnPoints.size(); ++i)
      if (a.spawnPoints[i].enemyTypes.empty())
        issues.Warning(fmt::format("{}/spawnPoints/{}", where, i), "the spawn point allows no enemy type");
    // The checks form a chain, so an arena gets at most one error for its gate. A name enters
    // gatesUsed only after the first two checks pass, and when two arenas share a gate the later
    // one gets the error.
    if (!a.gate.empty()) {
      const GateData* gate = s.FindGate(a.gate);
      if (!gate)
        issues.Error(where + "/gate", fmt::format("no gate named \"{}\" in this section", a.gate));
      else if (BringsTheHeroIn(s, *gate))
        // Hidden until the fight is won, it would leave the hero waiting outside the map.
        issues.Error(where + "/gate",
                     fmt::format("gate \"{}\" brings the hero into the section; {} cannot hide it",
                                 a.gate, arena));
      else if (!gatesUsed.insert(a.gate).second)
        issues.Error(where + "/gate", fmt::format("gate \"{}\" is already opened by another arena", a.gate));
    }
  }
}

void BuildAbysses(SectionData& s, IssueSink& issues) {
  for (auto& p : s.revivePoints) {
    // A point without a floor is reported but still takes part in the search for the nearest one
    // below.
    FloorCheck floor = CheckFloorBelow(s, p.position);
    if (floor != FloorCheck::Floor)
      issues.Error(p.source.where, "the revive point has no floor: " + DescribeFloor(floor));
  }
  std::vector<TileSpan> spans = MergeTiles(s, TileKind::Abyss);
  if (!spans.empty() && s.revivePoints.empty()) {
    issues.Error(fmt::format("map row {}, column {}", spans.front().row, spans.front().col),
                 "the map has an abyss ('~') but no revive point (an object of type \"revive\")");
    // The loop below reads through best, which would stay null without a revive point.
    return;
  }
  for (auto& span : spans) {
    WorldRect area = SpanRect(s, span);
    // A fall puts the hero back at the revive point nearest to the pit.
    const RevivePointData* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (auto& p : s.revivePoints) {
      // Measured from the middle of the box, not from where the hero falls. For a box from (10, 0)
      // to (30, 4) the middle is (20, 2): a point at (8, 6) is about 12.6 away and one at (34, 6)
      // about 14.6, so the first serves the whole box, its right end included. On a tie the point
      // listed first wins.
      float d = glm::distance(p.position, area.Center());
      if (d < bestDistance) {
        bestDistance = d;
        best = &p;
      }
    }
    s.abysses.push_back({area, best->position});
  }
}

}  // namespace

void CheckSection(SectionData& s, IssueSink& issues) {
  // Equal ends are an error too, since such a map has no width.
  if (s.leftSideMap.x >= s.rightSideMap.x)
    issues.Error("", fmt::format("the left end of the map (x {}) is not left of the right end (x {})",
                                 s.leftSideMap.x, s.rightSideMap.x));
  if (s.gates.empty() && s.arenas.empty())
    issues.Warning("", "the section has no gate: the hero can neither come in nor leave");
  CheckGates(s, issues);
  CheckArenas(s, issues);
  CheckEnemyKinds(s, issues);
  BuildAbysses(s, issues);
}

}  // namespace Valdrin::Maps
