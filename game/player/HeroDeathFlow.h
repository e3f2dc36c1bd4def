#pragma once

#include <functional>

#include "engine/core/System.h"

namespace engine {
class World;
}

namespace Valdrin::Player {

// What happens once the hero's death animation has played. The revive popup installs itself as
// `showRevive` (it shows, then either posts EventID.revive, which brings the hero back at its
// posDie with full health and the flicker, or requests GameState lose). With no popup installed
// the level is lost at once through the level host, so a death never leaves a level stuck.
class HeroDeathFlow : public engine::Service {
 public:
  explicit HeroDeathFlow(engine::World& world) : world_(world) {}

  std::function<void()> showRevive;

  void HeroDied();

  static HeroDeathFlow& Of(engine::World& world);

 private:
  engine::World& world_;
};

}  // namespace Valdrin::Player
