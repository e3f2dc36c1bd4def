#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

// A burst of small shapes (dust, sparks, butterflies) that fly out, flutter and fade. Play emits
// `burstCount` particles around the object; they draw themselves in the world pass. Uses the
// World's random generator, so headless runs repeat exactly.
class ParticleSystem : public Behaviour {
 public:
  int burstCount = 6;
  float lifetime = 1.5f;
  float startSpeed = 2;
  // Random sideways wobble per second, for fluttering things.
  float flutter = 0;
  glm::vec2 gravity{0, 0};
  float size = 0.4f;
  Color color = Color::White();
  int sortingLayer = 0;
  int orderInLayer = 0;

  void Play();
  void Stop() { particles_.clear(); }
  bool IsPlaying() const { return !particles_.empty(); }
  size_t ParticleCount() const { return particles_.size(); }

 protected:
  void Update() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override;

 private:
  struct Particle {
    glm::vec2 position;
    glm::vec2 velocity;
    float age;
  };
  class Painter;
  friend class Painter;
  void Draw(DrawList& list);

  std::vector<Particle> particles_;
};

}  // namespace engine
