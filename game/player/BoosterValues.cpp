/*
 * Finds the shared booster strengths through the world's service lookup.
 */
#include "game/player/BoosterValues.h"

#include "engine/core/World.h"

namespace Valdrin::Player {

BoosterValues& BoosterValues::Of(engine::World& world) {
  return world.Get<BoosterValues>();
}

}  // namespace Valdrin::Player
