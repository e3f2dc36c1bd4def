#pragma once

#include <cstdint>

namespace engine {

// Frame, fixed, scaled and real time of a World. In deterministic mode every frame lasts exactly
// `deterministicFrameTime` seconds of real time, whatever the wall clock says.
class Time {
 public:
  static constexpr float kDefaultFixedDelta = 0.02f;
  static constexpr float kMaximumDelta = 1.0f / 3.0f;

  // Inside FixedUpdate this is the fixed step, as behaviours expect.
  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float FixedDeltaTime() const { return fixedDeltaTime; }
  double TimeSinceStart() const { return inFixedStep_ ? fixedTime_ : time_; }
  double UnscaledTime() const { return unscaledTime_; }
  double FixedTime() const { return fixedTime_; }
  std::uint64_t FrameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixedStep_; }

  float timeScale = 1.0f;
  float fixedDeltaTime = kDefaultFixedDelta;
  int targetFrameRate = -1;
  bool deterministic = false;
  float deterministicFrameTime = 1.0f / 60.0f;

 private:
  friend class World;

  // Advances one frame by `realDelta` seconds (ignored in deterministic mode); returns how many
  // fixed steps are due.
  int Advance(float realDelta);

  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  double fixedTime_ = 0;
  double fixedAccumulator_ = 0;
  std::uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
