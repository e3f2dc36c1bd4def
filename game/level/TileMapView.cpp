#include "game/level/TileMapView.h"

#include "game/level/SectionGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace Valdrin::Maps {

void TileMapView::Draw(engine::DrawList& list) {
  if (!section) return;
  const SectionData& s = *section;
  glm::vec3 origin = transform().Position();
  // The view in map space, with a tile of margin; phones are at most about 2.4 times wider than
  // tall, and a wider camera (a whole section rendered at once) says so.
  glm::vec2 centre = list.camera.center - glm::vec2(origin.x, origin.y);
  float halfHeight = list.camera.orthographicSize + s.tileSize;
  float halfWidth = list.camera.orthographicSize * std::max(2.4f, list.camera.aspect) + s.tileSize;
  int c0 = std::max(0, FloorToCell(centre.x - halfWidth, s.tileSize));
  int c1 = std::min(s.columns - 1, FloorToCell(centre.x + halfWidth, s.tileSize));
  int bottomUp0 = FloorToCell(centre.y - halfHeight, s.tileSize);
  int bottomUp1 = FloorToCell(centre.y + halfHeight, s.tileSize);
  int r0 = std::max(0, s.rows - 1 - bottomUp1);
  int r1 = std::min(s.rows - 1, s.rows - 1 - bottomUp0);
  std::string top = "tile." + s.tileSet + ".top";
  std::string fill = "tile." + s.tileSet + ".fill";
  std::string plank = "tile." + s.tileSet + ".platform";
  // Cling walls show grooves and a light edge, so a player sees where the hero can hold on.
  std::string cling = "tile." + s.tileSet + ".cling";
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      TileKind kind = s.At(c, r);
      if (kind == TileKind::Empty || kind == TileKind::Abyss) continue;
      engine::SpriteDraw sprite;
      if (kind == TileKind::OneWay) {
        sprite.spriteId = plank;
      } else if (kind == TileKind::WallCling) {
        sprite.spriteId = cling;
      } else {
        TileKind above = s.At(c, r - 1);
        bool open = r == 0 ? false
                           : (above == TileKind::Empty || above == TileKind::Abyss ||
                              above == TileKind::OneWay);
        sprite.spriteId = open ? top : fill;
      }
      glm::vec2 centreOfTile{origin.x + (static_cast<float>(c) + 0.5f) * s.tileSize,
                             origin.y + (static_cast<float>(s.rows - 1 - r) + 0.5f) * s.tileSize};
      sprite.transform = engine::Affine2::Translation(centreOfTile);
      sprite.size = {s.tileSize, s.tileSize};
      list.AddWorld(std::move(sprite), sortingLayer, orderInLayer);
    }
  }
}

}  // namespace Valdrin::Maps
