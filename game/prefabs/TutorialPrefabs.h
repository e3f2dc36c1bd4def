#pragma once

#include "game/prefabs/UiKit.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Valdrin::Prefabs {

// The first level's tutorial panel, finger and key cap, hidden, over the gameplay HUD `hud`.
void BuildTutorialView(const UiKit& kit, engine::GameObject* hud);
// In the level scene being built: the speech bubble of its conversations, and the tutorial
// controller with its steps when the level is the campaign's first (the only one that teaches
// the controls).
void BuildLevelGuides(engine::World& world);

}  // namespace Valdrin::Prefabs
