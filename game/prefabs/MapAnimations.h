#pragma once

#include <memory>

#include "engine/animator/Animator.h"

namespace Valdrin::Prefabs {

// The authored animations of the map's decorations: plants sway ("Idle") and shake when brushed
// ("Impact"); jump pads rest ("Idle") and squash when landed on ("Impact").
std::shared_ptr<const engine::AnimatorController> PlantAnimations();
std::shared_ptr<const engine::AnimatorController> JumpPlatformAnimations();

}  // namespace Valdrin::Prefabs
