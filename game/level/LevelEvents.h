#pragma once

#include <any>

#include "game/config/GameFlowEnums.h"
#include "game/core/EventDispatcher.h"

namespace engine {
class World;
}

namespace Valdrin::Maps {

// The game's event bus (the dispatcher kept across scene loads); null before start-up.
Tessary::DesignPatterns::Observers::EventDispatcher* LevelEvents(engine::World& world);
// Posts with no sender; does nothing without a bus.
void PostLevelEvent(engine::World& world, EventID id, const std::any& payload = {});

}  // namespace Valdrin::Maps
