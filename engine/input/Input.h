#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/System.h"

namespace engine {

class World;

// The game's controls by name: buttons (held, pressed or released this frame) and axes in -1..1.
// Devices, on-screen controls and input scripts all write here; the game only reads. Writes take
// effect at the next frame's input phase, so a press and release within one frame still show up
// as a press for that frame.
class Input : public System {
 public:
  explicit Input(World&) {}

  void SetButton(std::string_view name, bool down);
  void SetAxis(std::string_view name, float value);

  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  float GetAxis(std::string_view name) const;
  // Takes this frame's press of a button for whoever asks first (a full-screen overlay over the
  // menus): GetButtonDown answers false for it until the next press.
  void ConsumeButtonDown(std::string_view name);

  // Every control written so far with what this frame reads (recordings walk them).
  template <class F>
  void ForEachButton(F&& f) const {
    for (const auto& [name, b] : buttons_) f(std::string_view(name), b.held);
  }
  template <class F>
  void ForEachAxis(F&& f) const {
    for (const auto& [name, value] : axes_) f(std::string_view(name), value);
  }

  int Order() const override { return -100; }
  void EarlyUpdate() override;

 private:
  struct Button {
    bool raw = false;
    bool pressedSinceLatch = false;
    bool held = false;
    bool down = false;
    bool up = false;
  };
  std::map<std::string, Button, std::less<>> buttons_;
  std::map<std::string, float, std::less<>> rawAxes_;
  std::map<std::string, float, std::less<>> axes_;
};

}  // namespace engine
