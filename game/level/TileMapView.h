#pragma once

#include <memory>

#include "engine/render/Renderer.h"
#include "game/level/SectionData.h"

namespace Valdrin::Maps {

// Draws a section's tiles that are in view: a top tile where the tile above is open, fill below,
// platform planks for jump-through tiles. Abyss tiles stay dark.
class TileMapView : public engine::Drawable {
 public:
  std::shared_ptr<const SectionData> section;

  void Draw(engine::DrawList& list) override;
};

}  // namespace Valdrin::Maps
