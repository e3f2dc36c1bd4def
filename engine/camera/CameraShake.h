#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/System.h"

namespace engine {

class World;

// The shakes under way in a World: each impulse is a decaying oscillation along its direction.
class CameraImpulses : public Service {
 public:
  explicit CameraImpulses(World& world) : world_(world) {}

  void Add(glm::vec2 velocity, float duration, float frequency);
  // The summed displacement at the World's current (scaled) time; finished impulses are dropped.
  glm::vec2 Offset();
  size_t Count() const { return impulses_.size(); }

 private:
  struct Impulse {
    glm::vec2 velocity;
    double start;
    float duration;
    float frequency;
  };
  World& world_;
  std::vector<Impulse> impulses_;
};

// Something that shakes the camera: a heavy hit, an explosion, a landing boss.
class CameraImpulseSource : public Component {
 public:
  glm::vec2 defaultVelocity{0, -1};
  float duration = 0.3f;
  float frequency = 12;

  void GenerateImpulse() { GenerateImpulse(defaultVelocity); }
  void GenerateImpulse(float force) { GenerateImpulse(defaultVelocity * force); }
  void GenerateImpulse(glm::vec2 velocity);
};

// On the main camera: takes the shakes, scaled by `gain`.
class CameraImpulseListener : public Component {
 public:
  float gain = 1;
};

}  // namespace engine
