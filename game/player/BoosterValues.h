#pragma once

#include "engine/core/System.h"

namespace engine {
class World;
}

namespace Valdrin::Player {

// The booster strengths that projectiles read when they hit. The booster manager writes them when
// a booster is claimed; a run without claims keeps 0, so explosive shots deal nothing extra.
class BoosterValues : public engine::Service {
 public:
  explicit BoosterValues(engine::World&) {}

  // The fraction of a projectile's damage that its explosive-shots blast deals.
  float explosiveShotValue = 0;
  float GetExplosiveShotValue() const { return explosiveShotValue; }
  // How much a freeze-rounds hit slows an enemy (0..1 of its speed).
  float freezeValue = 0;
  float GetFreezeValue() const { return freezeValue; }

  static BoosterValues& Of(engine::World& world);
};

}  // namespace Valdrin::Player
