#pragma once

#include <string>

namespace engine {
class World;
}

namespace Valdrin {

namespace Bot {
struct BotView;
}
namespace UI {
class PopUpSelectBooster;
}

// `--autoplay`: adds the bot (game/bot/AutoPlayer) to the World with eyes that read what a player
// sees: the section maps of the level (from `assetsDir`), the hero, enemies, pickups, elevators,
// hidden gates and the windows that ask for an answer. The bot only writes controls.
void StartAutoPlayer(engine::World& world, const std::string& assetsDir);

// What the booster choice shows the bot: whether a card is on and the focus on "Continue".
void SeeBoosterChoice(engine::World& world, const UI::PopUpSelectBooster& popup,
                      Bot::BotView& view);

// Whether the bot has seen the level end and written its part of the run report.
bool AutoPlayerFinished(engine::World& world);

}  // namespace Valdrin
