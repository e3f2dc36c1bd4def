#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider;
}

namespace Valdrin::Player::Controller {

// The hero's forward enemy detector: every kSearchInterval seconds it looks in a box half a screen
// wide ahead of the hero for placed enemy markers (EnemyPosition) and spawns each marker's enemy
// once. Markers behind the hero wait until it turns to face them. The hero's step drives it.
class ActiveEnemy : public engine::Behaviour {
 public:
  static constexpr float kSearchInterval = 0.1f;
  // The view measured when no camera is there (a test, a headless start-up).
  static constexpr float kFallbackHalfHeight = 18;
  static constexpr float kFallbackAspect = 16.0f / 9.0f;

  float timeStep = 0;
  float rangeDetectX = 0;
  float rangeDetectY = 0;
  glm::vec3 halfExtents{0, 0, 0};
  engine::LayerMask hitLayers = engine::kAllLayers;
  bool m_Started = false;
  float sign = 1;

  void ManualUpdate(bool isFlip);
  // Spawns the enemies of the markers in the box ahead now; returns how many.
  int Search(bool isFlip);
  // The box searched, centre and half sizes, for a hero facing `isFlip` ? left : right.
  void Box(bool isFlip, glm::vec3& centre, glm::vec3& half) const;

 protected:
  void Start() override;

 private:
  void Measure();
  std::vector<engine::Collider*> found_;
};

}  // namespace Valdrin::Player::Controller
