#pragma once

namespace engine {
class GameObject;
}

namespace Valdrin::Prefabs {

class UiKit;

// The gameplay screen's joystick "player" at the bottom left, and under every other control the
// left part of the screen where a finger floats it (on touch screens). Built before the other
// controls so they are drawn, and pressed, over the area.
void BuildJoystickHud(const UiKit& kit, engine::GameObject* hud);

}  // namespace Valdrin::Prefabs
