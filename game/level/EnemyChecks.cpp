/*
 * Reports enemy types in a section's data that have no enemy template, both in single markers and
 * in the arenas' spawn points and turns. It goes through everything and adds one error per bad
 * entry, with its place and the list of known names, so one pass shows them all.
 */
#include "game/level/EnemyChecks.h"

#include <string>

#include <fmt/format.h>

#include "game/config/EnemyKinds.h"
#include "game/config/EnumNames.h"
#include "game/level/SectionGeometry.h"

namespace Valdrin::Maps {

namespace {

std::string Known() {
  std::string list;
  for (const Datas::EnemyKind& k : Datas::kEnemyKinds) {
    if (!list.empty()) list += ", ";
    list += EnumName(k.enemyType);
  }
  return list;
}

bool Buildable(EnemyType type) {
  return Datas::EnemyTemplateOf(type).has_value();
}

}  // namespace

void CheckEnemyKinds(const SectionData& s, IssueSink& issues) {
  for (const EnemyMarkerData& e : s.enemies) {
    if (Buildable(e.enemyType)) continue;
    // The marker's point is the bottom of its cell.
    glm::ivec2 cell = TileAt(s, e.position + glm::vec2(0, s.tileSize / 2));
    // With a tile size of 2 and a marker at y = 6, the cell is looked up at y = 7, its middle,
    // since 6 lies on the border with the neighbouring cell.
    issues.Error(
        e.source.where,
        fmt::format(
            "the enemy marker at map row {}, column {} names enemy type \"{}\", which has no enemy "
            "in the game (enemies: {})",
            cell.y, cell.x, EnumName(e.enemyType), Known()));
  }
  for (const ArenaData& a : s.arenas) {
    for (size_t i = 0; i < a.spawnPoints.size(); ++i)
      for (EnemyType type : a.spawnPoints[i].enemyTypes)
        if (!Buildable(type))
          issues.Error(fmt::format("{}/spawnPoints/{}", a.source.where, i),
                       fmt::format("enemy type \"{}\" has no enemy in the game (enemies: {})",
                                   EnumName(type), Known()));
    // The index counts from 0, so the third turn is reported under /turns/2.
    for (size_t t = 0; t < a.turns.size(); ++t)
      for (EnemyType type : a.turns[t])
        if (!Buildable(type))
          issues.Error(fmt::format("{}/turns/{}", a.source.where, t),
                       fmt::format("enemy type \"{}\" has no enemy in the game (enemies: {})",
                                   EnumName(type), Known()));
  }
}

}  // namespace Valdrin::Maps
