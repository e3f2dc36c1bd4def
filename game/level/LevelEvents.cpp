/*
 * Looks the event dispatcher up in the world again on every call, keeping no pointer that could
 * outlive it between scenes.
 */
#include "game/level/LevelEvents.h"

#include "engine/core/World.h"

namespace Valdrin::Maps {

Tessary::DesignPatterns::Observers::EventDispatcher* LevelEvents(engine::World& world) {
  return world.FindObjectOfType<Tessary::DesignPatterns::Observers::EventDispatcher>();
}

void PostLevelEvent(engine::World& world, EventID id, const std::any& payload) {
  if (auto* bus = LevelEvents(world)) bus->PostEvent(id, nullptr, payload);
}

}  // namespace Valdrin::Maps
