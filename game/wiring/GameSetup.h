#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Valdrin {

class GameManager;

// The game's scene set-up: registers the scenes "Boot" and "GamePlay", builds the UI root with
// every window and the audio manager with its two sources, adds GameManager to `core` (which
// already holds the event bus and the DataManager, and survives scene loads) and wires its four
// managers, and makes the game the level's host (GameLevelHost). Asks for "Boot" as the first
// scene. GameManager starts the game on the first frame.
GameManager* SetUpGame(engine::World& world, engine::GameObject& core);

// The same game as the program opens it: the loading screen first (scene "Loading", with the
// advertising and analytics services starting), and "Boot", built with the UI root, the audio
// manager and GameManager, once the loading screen lets it in. GameManager starts the game on
// the first frame after that.
void SetUpGameBehindLoadingScreen(engine::World& world, engine::GameObject& core);

}  // namespace Valdrin
