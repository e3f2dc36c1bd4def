#pragma once

namespace engine {
class World;
}

namespace Valdrin {

// Adds the game's figures to the World's engine::StateHash (the state a replay must end in):
//   "time"        frames run and seconds of game time
//   "scene"       the active scene's name
//   "objects"     every active object: name and world position, in creation order
//   "game"        GameManager's state, act, level and hero (when the menus run)
//   "currencies"  coins, mystic scrolls and gun pieces
//   "hero"        the hero's position, velocity, state, facing, dash and cling flags, health
//   "enemies"     every active enemy's position and health, in creation order
//   "level"       the sections visited, in order
// Other parts of the game add theirs with StateHash::Add under a name of their own.
void AddGameStateHashParts(engine::World& world);

}  // namespace Valdrin
