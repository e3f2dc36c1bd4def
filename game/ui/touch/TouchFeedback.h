#pragma once

namespace engine {
class World;
}

namespace Valdrin::UI {

// A short vibration on each finger (or mouse) press of an on-screen button of the gameplay screen
// (not the joystick), while both the vibration setting and the touch switch "vibrate on press" are
// on. Keys and gamepad buttons that press the same buttons do not buzz.
void InstallTouchFeedback(engine::World& world);

}  // namespace Valdrin::UI
