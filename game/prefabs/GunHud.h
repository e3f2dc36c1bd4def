#pragma once

namespace engine {
class GameObject;
}

namespace Valdrin::Prefabs {

class UiKit;

// The gameplay screen's gun controls: the fire button (held), the reload and change-gun buttons,
// and the gun widgets (icon, bullets left, magazine fill, reload indicator) the current gun
// writes. Bottom right, within a thumb's reach.
void BuildGunHud(const UiKit& kit, engine::GameObject* hud);

}  // namespace Valdrin::Prefabs
