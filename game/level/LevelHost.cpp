/*
 * Gives null both without a host slot and once its host is gone.
 */
#include "game/level/LevelHost.h"

#include "engine/core/World.h"

namespace Valdrin::Maps {

ILevelHost* CurrentLevelHost(engine::World& world) {
  auto* slot = world.TryGet<LevelHostSlot>();
  return slot ? slot->Get() : nullptr;
}

}  // namespace Valdrin::Maps
