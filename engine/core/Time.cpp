#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

int Time::Advance(float realDelta) {
  float real = deterministic ? deterministicFrameTime : std::clamp(realDelta, 0.0f, kMaximumDelta);
  unscaledDeltaTime_ = real;
  unscaledTime_ += real;
  deltaTime_ = real * std::max(timeScale, 0.0f);
  time_ += deltaTime_;
  ++frameCount_;
  fixedAccumulator_ += deltaTime_;
  int steps = 0;
  // A tiny epsilon keeps 0.02-second steps from slipping a frame on rounding.
  while (fixedDeltaTime > 0 && fixedAccumulator_ + 1e-9 >= fixedDeltaTime) {
    fixedAccumulator_ -= fixedDeltaTime;
    ++steps;
  }
  return steps;
}

}  // namespace engine
