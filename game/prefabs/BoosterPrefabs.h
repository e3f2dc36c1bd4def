#pragma once

#include "game/prefabs/UiKit.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Valdrin::Prefabs {

// The booster choice popup: three cards in a row and the continue button under them.
void BuildPopUpSelectBooster(const UiKit& kit, engine::GameObject* popupLayer);
// The claimed boosters on the gameplay screen: a row of icons under the quest button, with the
// stacks of the shot patterns as stars.
void BuildBoosterClaimed(const UiKit& kit, engine::GameObject* hud);
// The boosters' effects in play: "fx.boosterClaim" (over the hero at a claim), "fx.boosterFrost"
// (a freeze-rounds hit) and "fx.boosterBounce" (a shot turning off a wall).
void RegisterBoosterEffects(engine::World& world);

}  // namespace Valdrin::Prefabs
