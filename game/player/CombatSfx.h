#pragma once

#include "game/config/SoundID.h"

namespace engine {
class World;
}

namespace Valdrin::Player {

// Combat sounds of short-lived objects (projectiles go back to the pool on the frame they hit):
// through the AudioManager when the game has one, else through the hero's own sound source (a
// level started directly, a test map). Nothing plays without either.
void PlayCombatSfx(engine::World& world, Tessary::Audio::SoundID id);

}  // namespace Valdrin::Player
