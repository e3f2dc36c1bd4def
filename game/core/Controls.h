#pragma once

#include <string_view>

#include "engine/input/InputScript.h"
#include "engine/input/NavigationControls.h"

// Names of the game's controls in engine::Input. Every device (keyboard, gamepad, on-screen touch
// controls, input scripts, recorded demos) feeds these same names, and the game reads only them.
namespace Valdrin::Controls {

// Axes in -1..1 that the on-screen joystick "player" falls back to when it is not being dragged.
inline constexpr std::string_view kHorizontal = "Horizontal";
inline constexpr std::string_view kVertical = "Vertical";

// Held while the fire button is held.
inline constexpr std::string_view kFire = "Fire";
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kDash = "Dash";
inline constexpr std::string_view kSkill = "Skill";
inline constexpr std::string_view kReload = "Reload";
inline constexpr std::string_view kChangeGun = "ChangeGun";
// The five item buttons, in the order of the gameplay HUD: health, shield, invisibility cloak,
// molotov, freeze bomb.
inline constexpr std::string_view kItems[] = {"ItemHealth", "ItemShield", "ItemCloak",
                                              "ItemMolotov", "ItemFreezeBomb"};
inline constexpr std::string_view kPause = "Pause";
inline constexpr std::string_view kBack = "Back";

// Every button and axis a device or a script may write.
inline constexpr std::string_view kButtons[] = {kFire,
                                                kJump,
                                                kDash,
                                                kSkill,
                                                kReload,
                                                kChangeGun,
                                                kItems[0],
                                                kItems[1],
                                                kItems[2],
                                                kItems[3],
                                                kItems[4],
                                                kPause,
                                                kBack,
                                                engine::NavigationControls::kUp,
                                                engine::NavigationControls::kDown,
                                                engine::NavigationControls::kLeft,
                                                engine::NavigationControls::kRight,
                                                engine::NavigationControls::kSubmit,
                                                engine::NavigationControls::kCancel};
inline constexpr std::string_view kAxes[] = {kHorizontal, kVertical};

// What an input script may name.
inline engine::InputScript::Controls ScriptControls() {
  return {{std::begin(kButtons), std::end(kButtons)}, {std::begin(kAxes), std::end(kAxes)}};
}

// Name of the on-screen joystick the hero reads.
inline constexpr std::string_view kPlayerJoystick = "player";

}  // namespace Valdrin::Controls
