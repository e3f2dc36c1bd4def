#pragma once

#include <string_view>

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
inline constexpr std::string_view kItems[] = {"ItemHealth", "ItemShield", "ItemCloak", "ItemMolotov",
                                              "ItemFreezeBomb"};
inline constexpr std::string_view kPause = "Pause";
inline constexpr std::string_view kBack = "Back";

// Name of the on-screen joystick the hero reads.
inline constexpr std::string_view kPlayerJoystick = "player";

}  // namespace Valdrin::Controls
