#pragma once

#include "game/prefabs/UiKit.h"

namespace engine {
class GameObject;
}

// The windows that close an attempt at a level and follow it: win, lose and revive, the reward
// progress popup and the hero trial.
namespace Valdrin::Prefabs {

void BuildEndLevelMenus(const UiKit& kit, engine::GameObject* menuLayer);
void BuildEndLevelPopups(const UiKit& kit, engine::GameObject* popupLayer);

}  // namespace Valdrin::Prefabs
