#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace engine {
class World;
}

namespace Valdrin::Enemy {

// Plays a clip of the sound book through the audio manager, which outlives the enemy (a death
// despawns the enemy at once, which would cut a sound of its own). Empty ids play nothing.
void PlayEnemySound(engine::World& world, const std::string& clip);
// A floating damage number showing `amount` near `at`, from the pool template `textTemplate`;
// nothing when that template is not registered.
void ShowDamageText(engine::World& world, const std::string& textTemplate, glm::vec3 at,
                    int amount);

}  // namespace Valdrin::Enemy
