#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/System.h"

namespace engine {

class World;

enum class InputDevice { keyboard, gamepad, touch };

// What the player holds: the kind of device used last and the key or gamepad button each control
// is bound to, so on-screen instructions name the control the player actually has. The front end
// keeps it current; headless runs play as keyboard.
class InputPrompts : public Service {
 public:
  explicit InputPrompts(World&) {}

  InputDevice device = InputDevice::keyboard;
  // Control name -> what the player reads ("Space", "Left/Right"; "A", "left stick").
  std::map<std::string, std::string, std::less<>> keyboard;
  std::map<std::string, std::string, std::less<>> gamepad;

  // The control's label on the keyboard or the gamepad in use; the control's own name when it is
  // not bound there (and on touch, which has no keys).
  std::string LabelOf(std::string_view control) const;
  // Replaces every "{Control}" of `text` by LabelOf(Control); an unclosed brace is kept as text.
  std::string Fill(std::string_view text) const;
};

}  // namespace engine
