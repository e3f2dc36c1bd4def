#pragma once

#include <functional>

#include "engine/core/System.h"

namespace engine {

class World;

// Vibration requests of a World. The front end plugs in a device (a gamepad's rumble); without
// one, requests are only counted, so headless runs and tests can see them.
class Haptics : public Service {
 public:
  explicit Haptics(World&) {}

  std::function<void(int milliseconds, float strength)> device;

  void Vibrate(int milliseconds, float strength = 1) {
    ++requests;
    lastMilliseconds = milliseconds;
    if (device && milliseconds > 0) device(milliseconds, strength);
  }

  int requests = 0;
  int lastMilliseconds = 0;
};

}  // namespace engine
