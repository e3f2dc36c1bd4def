/*
 * Sends rumble requests to the haptics service of a World. The overloads without a World end up in
 * the one that takes it, using the current World, and do nothing when there is none.
 */
#include "game/core/Vibration.h"

#include <algorithm>
#include <limits>

#include "engine/core/World.h"
#include "engine/input/Haptics.h"

namespace Tessary::Audio {

namespace {
constexpr std::int64_t kDefaultMilliseconds = 400;
}

void Vibration::Vibrate(engine::World& world, std::int64_t milliseconds) {
  if (milliseconds <= 0) return;
  // Clamped before narrowing, since a 64-bit duration can exceed what an int holds.
  auto ms = static_cast<int>(std::min<std::int64_t>(milliseconds, std::numeric_limits<int>::max()));
  world.Get<engine::Haptics>().Vibrate(ms);
}

void Vibration::Vibrate(std::int64_t milliseconds) {
  if (engine::World* world = engine::World::Current()) Vibrate(*world, milliseconds);
}

void Vibration::Vibrate() {
  Vibrate(kDefaultMilliseconds);
}

void Vibration::Vibrate(const std::vector<std::int64_t>& pattern, int /*repeat*/) {
  // {0, 100, 50, 200} adds entries 1 and 3 and gives 300 ms. Negative entries count as 0, and a
  // total of 0 is dropped by the World overload.
  std::int64_t total = 0;
  // Entries alternate off, on, off, on ...
  for (size_t i = 1; i < pattern.size(); i += 2) total += std::max<std::int64_t>(0, pattern[i]);
  Vibrate(total);
}

bool Vibration::HasVibrator() {
  engine::World* world = engine::World::Current();
  return world && static_cast<bool>(world->Get<engine::Haptics>().device);
}

void Vibration::Cancel() {
  // A rumble of zero length stops a running one on the devices that support it.
  if (engine::World* world = engine::World::Current()) {
    // Goes to the device directly because Vibrate ignores a duration of 0.
    auto& haptics = world->Get<engine::Haptics>();
    if (haptics.device) haptics.device(0, 0);
  }
}

}  // namespace Tessary::Audio
