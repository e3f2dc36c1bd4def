#pragma once

#include <string>

#include "game/config/SoundID.h"

namespace engine {
class World;
}

namespace Valdrin::Player {

// Combat sounds of short-lived objects (projectiles go back to the pool on the frame they hit),
// through the AudioManager, so the effects switch and the minimum interval hold for them.
void PlayCombatSfx(engine::World& world, Tessary::Audio::SoundID id);
// A clip of the recipe books by name (an empty name plays nothing).
void PlayCombatSfx(engine::World& world, const std::string& clip);

}  // namespace Valdrin::Player
