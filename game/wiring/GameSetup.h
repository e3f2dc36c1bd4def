#pragma once

#include <optional>
#include <utility>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Tessary::Audio {
class AudioManager;
}

namespace Valdrin {

class GameManager;

// The audio manager with its music and effect sources, as a child of `parent` (every run has one:
// the game's effects play through it).
Tessary::Audio::AudioManager* BuildAudioManager(engine::World& world, engine::GameObject& parent);

// The game's scene set-up: registers the scenes "Boot" and "GamePlay", builds the UI root with
// every window and the audio manager with its two sources, adds GameManager to `core` (which
// already holds the event bus and the DataManager, and survives scene loads) and wires its four
// managers, and makes the game the level's host (GameLevelHost). Asks for "Boot" as the first
// scene. GameManager starts the game on the first frame: home or the story, or, given a
// `directLevel` (act and level, 0-based; `valdrin --level`), that level as the campaign menu
// starts it, with the same windows and saves.
GameManager* SetUpGame(engine::World& world, engine::GameObject& core,
                       std::optional<std::pair<int, int>> directLevel = std::nullopt);

// What every level scene holds beside the level itself: the quest counter.
void BuildLevelExtras(engine::World& world);

// The same game as the program opens it: the loading screen first (scene "Loading", with the
// advertising and analytics services starting), and "Boot", built with the UI root, the audio
// manager and GameManager, once the loading screen lets it in. GameManager starts the game on
// the first frame after that.
void SetUpGameBehindLoadingScreen(engine::World& world, engine::GameObject& core);

}  // namespace Valdrin
