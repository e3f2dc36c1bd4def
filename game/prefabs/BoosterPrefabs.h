#pragma once

#include "game/prefabs/UiKit.h"

namespace engine {
class GameObject;
}

namespace Valdrin::Prefabs {

// The booster choice popup: three cards in a row and the continue button under them.
void BuildPopUpSelectBooster(const UiKit& kit, engine::GameObject* popupLayer);
// The claimed boosters on the gameplay screen: a row of icons under the quest button, with the
// stacks of the shot patterns as stars.
void BuildBoosterClaimed(const UiKit& kit, engine::GameObject* hud);

}  // namespace Valdrin::Prefabs
