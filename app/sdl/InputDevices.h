#pragma once

#include <map>
#include <set>
#include <string>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "app/sdl/Bindings.h"
#include "engine/input/InputPrompts.h"

namespace engine {
class World;
}

namespace Valdrin::App {

// Keyboard, gamepads (hot-plugged through SDL's game-controller API), mouse and touch, mapped onto
// the game's controls in engine::Input and onto the UiSystem's pointers. Devices write a control
// only when their own reading of it changes, so scripted input is not overwritten every frame.
class InputDevices {
 public:
  InputDevices(engine::World& world, Bindings bindings);
  ~InputDevices();
  InputDevices(const InputDevices&) = delete;
  InputDevices& operator=(const InputDevices&) = delete;

  // Handles an SDL event; `windowSize` is the window in the units of mouse and touch events.
  // Returns whether it was an input event.
  bool Handle(const SDL_Event& event, glm::ivec2 windowSize);
  // Pushes the devices' state into Input; once per frame, before the World's frame.
  void Apply();
  // Rumbles every open gamepad.
  void Rumble(int milliseconds, float strength);
  // Opens the controllers already plugged in (later ones arrive as events).
  void OpenPluggedGamepads();
  size_t GamepadCount() const { return pads_.size(); }
  const Bindings& bindings() const { return bindings_; }

 private:
  void OpenPad(int deviceIndex);
  void ClosePad(SDL_JoystickID id);
  bool PadPressed(const std::string& name) const;
  float Stick(SDL_GameControllerAxis axis) const;
  int PointerFor(SDL_FingerID finger);
  // The mouse counts as touch: it drives the same on-screen controls.
  void Used(engine::InputDevice device);

  engine::World& world_;
  Bindings bindings_;
  std::set<SDL_Scancode> keysDown_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  std::map<std::pair<SDL_JoystickID, int>, bool> padButtons_;
  std::map<std::pair<SDL_JoystickID, int>, float> padAxes_;
  std::map<std::string, bool> sentButtons_;
  std::map<std::string, float> sentAxes_;
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace Valdrin::App
