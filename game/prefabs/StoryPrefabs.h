#pragma once

#include "game/prefabs/UiKit.h"

namespace engine {
class GameObject;
}

namespace Valdrin::Prefabs {

// The opening story popup, its sentences taken from the run's loaded records.
void BuildStory(const UiKit& kit, engine::GameObject* layer);

}  // namespace Valdrin::Prefabs
