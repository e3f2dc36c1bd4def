#pragma once

#include "game/config/SoundID.h"

namespace engine {
class World;
}

namespace Valdrin::Player {

// Combat sounds of short-lived objects (projectiles go back to the pool on the frame they hit),
// through the AudioManager, so the effects switch and the minimum interval hold for them.
void PlayCombatSfx(engine::World& world, Tessary::Audio::SoundID id);

}  // namespace Valdrin::Player
