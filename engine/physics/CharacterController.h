#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// A kinematic vertical capsule moved by Move(displacement) from a behaviour's Update or
// FixedUpdate. It slides along solids, climbs slopes up to slopeLimit, keeps skinWidth away from
// what it touches, lands on one-way platforms only from above and, when parented to a moving
// platform, rides it through the transform. After each move it reports isGrounded and which sides
// it touched. Triggers it passes through report to both objects at the next physics step.
class CharacterController : public CapsuleCollider {
 public:
  CharacterController();
  ~CharacterController() override;

  float skinWidth = 0.08f;
  // Steepest walkable slope, in degrees.
  float slopeLimit = 45;
  // Moves shorter than this are skipped (their flags are still reported).
  float minMoveDistance = 0;

  // Does nothing while the controller is disabled or inactive.
  std::uint8_t Move(glm::vec3 displacement);

  bool isGrounded() const { return grounded_; }
  std::uint8_t collisionFlags() const { return flags_; }
  // Motion of the last Move over the frame's delta time.
  glm::vec3 velocity() const { return velocity_; }

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  friend class Physics;
  BodyLink link_;
  Physics* controllerPhysics_ = nullptr;
  bool grounded_ = false;
  std::uint8_t flags_ = CollisionNone;
  glm::vec3 velocity_{0, 0, 0};
};

}  // namespace engine
