/*
 * Converts between map tiles and world coordinates and looks for the ground below a point. Rows
 * count from the top while world y grows upwards, so TileAt turns the row around. FloorToCell does
 * the rounding for TileAt, which AreaPlace and CheckFloorBelow call with points moved half a tile
 * off an edge.
 */
#include "game/level/SectionGeometry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <glm/vec2.hpp>

namespace Valdrin::Maps {

std::vector<TileSpan> MergeTiles(const SectionData& section, TileKind kind) {
  std::vector<TileSpan> done;
  // Spans still growing downwards, keyed by [first column, width).
  std::map<std::pair<int, int>, TileSpan> open;
  for (int row = 0; row < section.rows; ++row) {
    std::map<std::pair<int, int>, TileSpan> next;
    int col = 0;
    while (col < section.columns) {
      if (section.At(col, row) != kind) {
        ++col;
        continue;
      }
      int start = col;
      while (col < section.columns && section.At(col, row) == kind) ++col;
      std::pair<int, int> key{start, col - start};
      // A run continues a span only when both its start and its width match the row above. Columns
      // 2 to 4 filled in rows 5 and 6 give {2, 5, 3, 2}; a wider run in row 7 starts a new span.
      if (auto it = open.find(key); it != open.end()) {
        TileSpan grown = it->second;
        ++grown.height;
        next.emplace(key, grown);
        open.erase(it);
      } else {
        next.emplace(key, TileSpan{start, row, col - start, 1});
      }
    }
    // What is left in `open` found no equal run in this row, so it is complete.
    for (auto& [key, span] : open) done.push_back(span);
    open = std::move(next);
  }
  for (auto& [key, span] : open) done.push_back(span);
  return done;
}

WorldRect SpanRect(const SectionData& section, const TileSpan& span) {
  return section.TileRect(static_cast<float>(span.col), static_cast<float>(span.row),
                          static_cast<float>(span.width), static_cast<float>(span.height));
}

int FloorToCell(float v, float tileSize) {
  double cell = std::floor(static_cast<double>(v) / static_cast<double>(tileSize));
  // Both limits are applied before the cast, since converting a double outside the range of int is
  // undefined.
  if (!(cell > -1e9)) return -1000000000;  // also nan
  return cell < 1e9 ? static_cast<int>(cell) : 1000000000;
}

glm::ivec2 TileAt(const SectionData& section, glm::vec2 world) {
  int col = FloorToCell(world.x, section.tileSize);
  int rowFromBottom = FloorToCell(world.y, section.tileSize);
  return {col, section.rows - 1 - rowFromBottom};
}

std::string AreaPlace(const SectionData& section, const WorldRect& area) {
  float half = section.tileSize * 0.5f;
  // The top edge itself belongs to the row above. With 10 rows of size 1, an area topped at y 7
  // gives row 3 from 6.5, but would give row 2 from 7.
  glm::ivec2 cell = TileAt(section, {area.min.x + half, area.max.y - half});
  return fmt::format("map row {}, column {}", cell.y, cell.x);
}

FloorCheck CheckFloorBelow(const SectionData& section, glm::vec2 feet) {
  float probe = section.tileSize * 0.5f;
  glm::ivec2 own = TileAt(section, feet + glm::vec2(0, probe));
  if (section.At(own.x, own.y) == TileKind::Solid ||
      section.At(own.x, own.y) == TileKind::WallCling)
    return FloorCheck::InsideGround;
  glm::ivec2 cell = TileAt(section, feet - glm::vec2(0, probe));
  // Feet above the map start the search at its top row.
  int row = std::max(cell.y, 0);
  for (; row < section.rows; ++row) {
    float tileTop = (static_cast<float>(section.rows) - static_cast<float>(row)) * section.tileSize;
    // Platforms come before the tile, so one hanging over an abyss still counts as floor.
    for (auto& p : section.jumpPlatforms) {
      bool above = p.position.y <= feet.y + 0.001f && p.position.y >= tileTop - 0.001f;
      if (above && std::abs(p.position.x - feet.x) <= p.width * 0.5f) return FloorCheck::Floor;
    }
    switch (section.At(cell.x, row)) {
      case TileKind::Empty:
        continue;
      case TileKind::Abyss:
        return FloorCheck::Abyss;
      default:
        return FloorCheck::Floor;
    }
  }
  return FloorCheck::NoFloor;
}

}  // namespace Valdrin::Maps
