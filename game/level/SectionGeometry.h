#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "game/level/SectionData.h"

namespace Valdrin::Maps {

// A block of equal tiles, in tile coordinates (rows from the top).
struct TileSpan {
  int col = 0;
  int row = 0;
  int width = 0;
  int height = 0;
};

// Covers every tile of `kind` with few rectangles: runs along each row, stacked while the rows
// below repeat the same run. A 400 x 60 map becomes a few hundred colliders, not 24 000.
std::vector<TileSpan> MergeTiles(const SectionData& section, TileKind kind);

WorldRect SpanRect(const SectionData& section, const TileSpan& span);

// Tile column and row holding a world point (may be outside the map).
// The index of the tile holding world coordinate `v`, for any float (nan and far-away points
// give an index far outside every map, never an int overflow).
int FloorToCell(float v, float tileSize);

glm::ivec2 TileAt(const SectionData& section, glm::vec2 world);

// "map row R, column C" of the top-left tile of an area, for messages.
std::string AreaPlace(const SectionData& section, const WorldRect& area);

enum class FloorCheck { Floor, NoFloor, Abyss, InsideGround };

// What something dropped at `feet` lands on: the first non-empty tile straight below (or a jump
// platform above that tile). Abyss means it would fall into a pit.
FloorCheck CheckFloorBelow(const SectionData& section, glm::vec2 feet);

}  // namespace Valdrin::Maps
