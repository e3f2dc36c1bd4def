/*
 * Tells the date and time as a base plus an offset: the system clock or, in a deterministic World,
 * the fixed epoch plus unscaled seconds, so Advance shifts both alike.
 */
#include "engine/core/WallClock.h"

#include "engine/core/World.h"

namespace engine {

WallClock::WallClock(World& world) : world_(world) {}

WallClock::TimePoint WallClock::DeterministicEpoch() {
  return TimePoint(std::chrono::seconds(1767225600));
}

WallClock::TimePoint WallClock::Now() const {
  if (world_.time().deterministic) {
    auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(world_.time().UnscaledTime()));
    return DeterministicEpoch() + elapsed + offset_;
  }
  return std::chrono::system_clock::now() + offset_;
}

}  // namespace engine
