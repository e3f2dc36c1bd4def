#pragma once

#include <glm/vec2.hpp>

#include "engine/core/System.h"

namespace engine {

class World;

enum class ScreenOrientation { landscape, portrait };

// The shape of the screen the game is shown on; the front end keeps `pixels` current (headless
// runs keep the 1280 x 720 of their screenshots). Taller than wide is portrait.
class Display : public Service {
 public:
  explicit Display(World&) {}
  glm::ivec2 pixels{1280, 720};
  ScreenOrientation Orientation() const {
    return pixels.y > pixels.x ? ScreenOrientation::portrait : ScreenOrientation::landscape;
  }
};

}  // namespace engine
