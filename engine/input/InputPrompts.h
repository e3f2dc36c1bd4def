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
  // Whether the on-screen controls show: they appear on a touch (or mouse press) and hide after a
  // key or gamepad press. Nothing used yet (and headless runs, which feed Input directly): shown.
  bool touchControlsShown = true;
  // Whether the platform has a touch screen (the floating joystick's default).
  bool touchScreen = false;
  // The front end's note of a device the player just used.
  void Used(InputDevice used) {
    device = used;
    touchControlsShown = used == InputDevice::touch;
  }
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
