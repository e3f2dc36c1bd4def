#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class World;
}

namespace Tessary::Audio {

// The device vibrator, through the World's haptics hook: the desktop front end turns requests into
// a gamepad rumble when one is plugged in; without a device they are only counted.
class Vibration {
 public:
  static void Vibrate(std::int64_t milliseconds);
  // The platform's default buzz (400 ms, as phones do).
  static void Vibrate();
  // Plays the on-durations of an off/on pattern back to back as one rumble of their total length;
  // a repeat index other than -1 is not supported by gamepads and plays the pattern once.
  static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
  static bool HasVibrator();
  static void Cancel();

  // The same on a given World, for code that has one at hand.
  static void Vibrate(engine::World& world, std::int64_t milliseconds);
};

}  // namespace Tessary::Audio
