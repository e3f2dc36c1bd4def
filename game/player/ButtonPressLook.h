#pragma once

namespace engine {
class GameObject;
}

namespace Valdrin::Player {

// A key, gamepad button or script presses an on-screen button where no finger is: the button
// dips and springs back, so the player sees which one acted.
void ShowButtonPress(engine::GameObject& button);

}  // namespace Valdrin::Player
