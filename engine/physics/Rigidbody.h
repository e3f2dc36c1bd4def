#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// A body moved by the physics step. Dynamic bodies fall with gravity, take forces and impulses
// and are stopped by solid colliders (swept, so fast ones do not pass through thin walls).
// Kinematic bodies move only by their velocity or MovePosition (elevators) and push nothing back.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  bool isKinematic = false;
  bool useGravity = true;
  // Units per second; z is ignored.
  glm::vec3 velocity{0, 0, 0};
  // Degrees per second about z.
  float angularVelocity = 0;
  float mass = 1;
  float gravityScale = 1;
  // Fraction of speed lost per second (0 = none).
  float drag = 0;
  // 0 stops on impact, 1 bounces back at full speed.
  float bounciness = 0;
  std::uint8_t constraints = FreezeNone;

  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddImpulse(glm::vec3 impulse) { AddForce(impulse, ForceMode::Impulse); }
  // Kinematic bodies reach `position` at the next step, sweeping along the way, so riders and
  // triggers see the motion. Dynamic bodies are placed there at the next step.
  void MovePosition(glm::vec3 position);
  void MoveRotation(float degrees);
  glm::vec3 position() const;

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  friend class Physics;
  Physics* physics_ = nullptr;
  BodyLink link_;
  glm::vec2 pendingForce_{0, 0};  // accelerations to apply over the next step
  std::optional<glm::vec2> moveTarget_;
  std::optional<float> rotationTarget_;
};

}  // namespace engine
