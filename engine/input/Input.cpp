/*
 * Separates what devices write from what the game reads. SetButton and SetAxis change raw values
 * at any time, and EarlyUpdate turns them into the state the getters answer from until the next
 * frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::SetButton(std::string_view name, bool down) {
  auto it = buttons_.find(name);
  if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Button{}).first;
  it->second.raw = down;
  if (down) it->second.pressedSinceLatch = true;
}

void Input::SetAxis(std::string_view name, float value) {
  auto it = rawAxes_.find(name);
  if (it == rawAxes_.end()) it = rawAxes_.emplace(std::string(name), 0.0f).first;
  it->second = std::clamp(value, -1.0f, 1.0f);
}

void Input::EarlyUpdate() {
  for (auto& [name, b] : buttons_) {
    // A tap shorter than a frame still reads as held for one frame.
    bool now = b.raw || b.pressedSinceLatch;
    // A tap pressed and released between two frames gives down and held in the first, then up in
    // the second. Releasing and pressing again between frames gives neither edge, as the button
    // reads held throughout.
    b.down = now && !b.held;
    b.up = !now && b.held;
    b.held = now;
    b.pressedSinceLatch = false;
  }
  axes_ = rawAxes_;
}

bool Input::GetButton(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held;
}

bool Input::GetButtonDown(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.down;
}

bool Input::GetButtonUp(std::string_view name) const {
  auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.up;
}

void Input::ConsumeButtonDown(std::string_view name) {
  auto it = buttons_.find(name);
  // Clears the press alone; GetButton still reports the button as held.
  if (it != buttons_.end()) it->second.down = false;
}

float Input::GetAxis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

}  // namespace engine
