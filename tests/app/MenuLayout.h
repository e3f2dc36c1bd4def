#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

// Layout faults of a window as the player would see them: text that runs out of its box or out of
// the panel (or button, card, bar) it sits on, controls the player can reach drawn over each other,
// anything off the 1920 x 1080 canvas. One line per fault; none for a clean window.
std::vector<std::string> LayoutFaults(const engine::GameObject& window);
