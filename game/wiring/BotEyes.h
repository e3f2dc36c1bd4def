#pragma once

#include <string>

namespace engine {
class World;
}

namespace Valdrin {

// `--autoplay`: adds the bot (game/bot/AutoPlayer) to the World with eyes that read what a player
// sees: the section maps of the level (from `assetsDir`), the hero, enemies, pickups, elevators,
// hidden gates and the windows that ask for an answer. The bot only writes controls.
void StartAutoPlayer(engine::World& world, const std::string& assetsDir);

// Whether the bot has seen the level end and written its part of the run report.
bool AutoPlayerFinished(engine::World& world);

}  // namespace Valdrin
