/*
 * Records SDL events as the state of keys, gamepad buttons and axes, and turns that state into
 * values for engine::Input. Handle passes mouse and finger events to the UiSystem at once, but
 * keyboard and gamepad changes wait until Apply checks them against the bindings. State is kept
 * per gamepad and merged on reading, so any connected pad can press a control. Events must go
 * through Handle before Apply to count in the same frame.
 */
#include "app/sdl/InputDevices.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app/sdl/BindingPrompts.h"
#include "app/sdl/DrawListRenderer.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Controls.h"

namespace Valdrin::App {

namespace {
// Fingers are numbered from 1 in PointerFor, so the mouse never shares a pointer with a touch.
constexpr int kMousePointer = 0;
}

InputDevices::InputDevices(engine::World& world, Bindings bindings)
    : world_(world), bindings_(std::move(bindings)) {
  // Reads the member, since the parameter has already been moved from.
  FillPrompts(bindings_, world_.Get<engine::InputPrompts>());
}

// Must run before SDL is shut down, because the controller handles belong to it.
InputDevices::~InputDevices() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void InputDevices::OpenPluggedGamepads() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) OpenPad(i);
}

// A device index is only a position in SDL's current list, so the pad is stored under its instance
// id, which stays the same while it is connected.
void InputDevices::OpenPad(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    world_.log().Warning("Gamepad {} cannot be opened: {}", deviceIndex, SDL_GetError());
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // A pad may be opened by OpenPluggedGamepads and then announced by an event as well. SDL counts
  // the opens, so this close undoes only the second one.
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  pads_[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  world_.log().Info("Gamepad connected: {}", name ? name : "unnamed");
}

void InputDevices::ClosePad(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
  // Without this, a button held or a stick tilted while the pad is unplugged would stay active, as
  // no release event follows.
  std::erase_if(padButtons_, [id](const auto& e) { return e.first.first == id; });
  std::erase_if(padAxes_, [id](const auto& e) { return e.first.first == id; });
  world_.log().Info("Gamepad disconnected");
}

// Gives a new finger the lowest free number: with 1, 2 and 3 down, lifting 2 makes the next finger
// 2 again.
int InputDevices::PointerFor(SDL_FingerID finger) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  int id = 1;
  for (;; ++id) {
    bool used = false;
    for (auto& [f, p] : fingers_) used |= p == id;
    if (!used) break;
  }
  fingers_[finger] = id;
  return id;
}

bool InputDevices::Handle(const SDL_Event& e, glm::ivec2 windowSize) {
  auto canvas = [&](float x, float y) {
    return DrawListRenderer::WindowToCanvas({x, y}, windowSize.x, windowSize.y);
  };
  switch (e.type) {
    case SDL_KEYDOWN:
      if (!e.key.repeat) keysDown_.insert(e.key.keysym.scancode);
      Used(engine::InputDevice::keyboard);
      return true;
    case SDL_KEYUP:
      keysDown_.erase(e.key.keysym.scancode);
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one it is the instance id, as
      // ClosePad expects.
      OpenPad(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(e.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      padButtons_[{e.cbutton.which, e.cbutton.button}] = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (e.type == SDL_CONTROLLERBUTTONDOWN) Used(engine::InputDevice::gamepad);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // SDL axes run from -32768 to 32767, so full negative tilt comes out just past -1 and is
      // clamped.
      padAxes_[{e.caxis.which, e.caxis.axis}] = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
      // A stick resting near the middle is not the player picking up the pad.
      if (std::abs(e.caxis.value) > 16000) Used(engine::InputDevice::gamepad);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as mouse events; they are handled as fingers below.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (e.type == SDL_MOUSEBUTTONDOWN) Used(engine::InputDevice::touch);
      if (e.type == SDL_MOUSEBUTTONDOWN)
        world_.Get<engine::UiSystem>().PointerDown(kMousePointer, canvas(e.button.x, e.button.y));
      else
        world_.Get<engine::UiSystem>().PointerUp(kMousePointer, canvas(e.button.x, e.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      // Only drags are passed on; moving the mouse without the left button held does nothing in
      // the UI.
      if (e.motion.state & SDL_BUTTON_LMASK)
        world_.Get<engine::UiSystem>().PointerMove(kMousePointer, canvas(e.motion.x, e.motion.y));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as 0..1 of the window, so they are scaled to window units
      // first.
      glm::vec2 at = canvas(e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y);
      int id = PointerFor(e.tfinger.fingerId);
      auto& ui = world_.Get<engine::UiSystem>();
      if (e.type == SDL_FINGERDOWN) Used(engine::InputDevice::touch);
      if (e.type == SDL_FINGERDOWN)
        ui.PointerDown(id, at);
      else if (e.type == SDL_FINGERMOTION)
        ui.PointerMove(id, at);
      else {
        ui.PointerUp(id, at);
        // Frees the number only after PointerUp has used it.
        fingers_.erase(e.tfinger.fingerId);
      }
      return true;
    }
    default:
      return false;
  }
}

void InputDevices::Used(engine::InputDevice device) {
  world_.Get<engine::InputPrompts>().Used(device);
}

// Triggers are axes in SDL, so they are looked up apart from the buttons.
bool InputDevices::PadPressed(const std::string& name) const {
  if (name == "lefttrigger" || name == "righttrigger") {
    int axis =
        name == "lefttrigger" ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    for (auto& [key, v] : padAxes_)
      if (key.second == axis && v > 0.5f) return true;
    return false;
  }
  // An unknown name yields SDL's invalid value of -1, which no recorded button has, so it reads as
  // not pressed.
  int button = SDL_GameControllerGetButtonFromString(name.c_str());
  for (auto& [key, down] : padButtons_)
    if (key.second == button && down) return true;
  return false;
}

float InputDevices::Stick(SDL_GameControllerAxis axis) const {
  // Radial dead zone over the left stick, rescaled so motion starts from 0 at its edge.
  float x = 0, y = 0;
  // With several pads the stronger deflection wins, separately for x and y.
  for (auto& [key, v] : padAxes_) {
    if (key.second == SDL_CONTROLLER_AXIS_LEFTX) x = std::abs(v) > std::abs(x) ? v : x;
    if (key.second == SDL_CONTROLLER_AXIS_LEFTY) y = std::abs(v) > std::abs(y) ? v : y;
  }
  float len = std::sqrt(x * x + y * y);
  if (len <= bindings_.deadZone) return 0;
  // Example with a dead zone of 0.25: x = 0.625 and y = 0 give (0.625 - 0.25) / 0.75 = 0.5, so k
  // is 0.8 and the result 0.5. The cap at 1 covers diagonals longer than 1.
  float k = std::min(1.0f, (len - bindings_.deadZone) / (1 - bindings_.deadZone)) / len;
  return axis == SDL_CONTROLLER_AXIS_LEFTX ? x * k : y * k;
}

void InputDevices::Apply() {
  auto& input = world_.Get<engine::Input>();
  auto send = [&](const std::string& control, bool held) {
    auto it = sentButtons_.find(control);
    if (it != sentButtons_.end() && it->second == held) return;
    // A control first seen released is noted but not sent, so it does not undo a press made by a
    // script.
    if (it == sentButtons_.end() && !held) {
      sentButtons_[control] = false;
      return;
    }
    sentButtons_[control] = held;
    input.SetButton(control, held);
  };
  // Each control is settled once from keys and pad together; sending them separately would let an
  // idle pad release a held key.
  std::set<std::string> controls;
  for (auto& [c, k] : bindings_.keys) controls.insert(c);
  for (auto& [c, b] : bindings_.pad) controls.insert(c);
  for (const std::string& c : controls) {
    bool held = false;
    if (auto k = bindings_.keys.find(c); k != bindings_.keys.end())
      for (SDL_Scancode code : k->second) held |= keysDown_.count(code) > 0;
    if (auto p = bindings_.pad.find(c); p != bindings_.pad.end())
      for (const std::string& name : p->second) held |= PadPressed(name);
    send(c, held);
  }
  for (auto& [axis, keys] : bindings_.keyAxes) {
    float value = 0;
    // The first held key ends the search, so two keys for one direction count once, while opposite
    // directions cancel out.
    for (SDL_Scancode code : keys.negative)
      if (keysDown_.count(code)) {
        value -= 1;
        break;
      }
    for (SDL_Scancode code : keys.positive)
      if (keysDown_.count(code)) {
        value += 1;
        break;
      }
    // Every axis with another name is read as vertical.
    bool horizontal = axis == Controls::kHorizontal;
    // Stick y grows downwards; the game's Vertical is up-positive. The d-pad counts as full tilt.
    value += horizontal ? Stick(SDL_CONTROLLER_AXIS_LEFTX) : -Stick(SDL_CONTROLLER_AXIS_LEFTY);
    value += horizontal ? (PadPressed("dpright") - PadPressed("dpleft"))
                        : (PadPressed("dpup") - PadPressed("dpdown"));
    // Keys, stick and d-pad add up: a held right key with the stick at -0.4 gives 0.6, and a key
    // plus a full stick stays at 1.
    value = std::clamp(value, -1.0f, 1.0f);
    auto it = sentAxes_.find(axis);
    if (it == sentAxes_.end() && value == 0) {
      sentAxes_[axis] = 0;
      continue;
    }
    // Exact comparison works here, because unchanged readings produce the same float again.
    if (it != sentAxes_.end() && it->second == value) continue;
    sentAxes_[axis] = value;
    input.SetAxis(axis, value);
  }
}

// Drives both motors at the same level; strength 0..1 maps to SDL's 16-bit range, so 0.5 becomes
// 32767.
void InputDevices::Rumble(int milliseconds, float strength) {
  auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
  for (auto& [id, pad] : pads_)
    SDL_GameControllerRumble(pad, level, level, static_cast<Uint32>(milliseconds));
}

}  // namespace Valdrin::App
