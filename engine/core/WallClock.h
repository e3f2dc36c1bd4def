#pragma once

#include <chrono>

#include "engine/core/System.h"

namespace engine {

class World;

// The local date and time for rules that span hours or days (advertisement expiry, capping). A
// deterministic World reads a fixed start date plus its unscaled time, so headless runs and tests
// never depend on the wall clock; Advance moves the clock forward without running frames.
class WallClock : public Service {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  explicit WallClock(World& world);

  TimePoint Now() const;
  void Advance(std::chrono::system_clock::duration by) { offset_ += by; }

  // The start date of deterministic Worlds: 2026-01-01 00:00:00 UTC.
  static TimePoint DeterministicEpoch();

 private:
  World& world_;
  std::chrono::system_clock::duration offset_{0};
};

}  // namespace engine
