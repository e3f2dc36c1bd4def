#pragma once

#include <string_view>

// Input button names with which keyboards and gamepads move the UI focus and press the focused
// control. The front end maps its devices onto them; the UI reads them.
namespace engine::NavigationControls {
inline constexpr std::string_view kUp = "UiUp";
inline constexpr std::string_view kDown = "UiDown";
inline constexpr std::string_view kLeft = "UiLeft";
inline constexpr std::string_view kRight = "UiRight";
inline constexpr std::string_view kSubmit = "UiSubmit";
inline constexpr std::string_view kCancel = "UiCancel";
}  // namespace engine::NavigationControls
