/*
 * Keeps running impulses stamped with world time and sums their fading cosine swings into one
 * offset on request, dropping expired ones in the same call.
 */
#include "engine/camera/CameraShake.h"

#include <cmath>
#include <numbers>

#include "engine/core/World.h"

namespace engine {

void CameraImpulses::Add(glm::vec2 velocity, float duration, float frequency) {
  if (duration <= 0) return;
  impulses_.push_back({velocity, world_.time().TimeSinceStart(), duration, frequency});
}

glm::vec2 CameraImpulses::Offset() {
  double now = world_.time().TimeSinceStart();
  std::erase_if(impulses_, [now](const Impulse& i) { return now - i.start >= i.duration; });
  glm::vec2 sum{0, 0};
  for (auto& i : impulses_) {
    float t = static_cast<float>(now - i.start);
    // Expired impulses are already gone, so this runs from 1 down towards 0: 0.15 s into a 0.3 s
    // impulse it is 0.5.
    float decay = 1 - t / i.duration;
    // Starts at the full push and swings back and forth as it fades.
    sum += i.velocity * decay * std::cos(2 * std::numbers::pi_v<float> * i.frequency * t);
  }
  return sum;
}

void CameraImpulseSource::GenerateImpulse(glm::vec2 velocity) {
  world().Get<CameraImpulses>().Add(velocity, duration, frequency);
}

}  // namespace engine
