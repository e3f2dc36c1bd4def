/*
 * Queues force and motion requests on a body and adds it to or removes it from the world's
 * physics. Impulses and velocity changes alter the velocity at once, while forces and move targets
 * wait in fields for the physics step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

Rigidbody::~Rigidbody() {
  if (physics_) physics_->UnregisterBody(*this);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  glm::vec2 f{force.x, force.y};
  // A mass of zero or less gives zero here, so Force and Impulse then have no effect.
  float inverseMass = mass > 0 ? 1.0f / mass : 0.0f;
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += f * inverseMass;
      break;
    case ForceMode::Acceleration:
      pendingForce_ += f;
      break;
    case ForceMode::Impulse:
      velocity += glm::vec3(f * inverseMass, 0);
      break;
    case ForceMode::VelocityChange:
      velocity += glm::vec3(f, 0);
      break;
  }
}

void Rigidbody::MovePosition(glm::vec3 position) { moveTarget_ = glm::vec2(position.x, position.y); }
void Rigidbody::MoveRotation(float degrees) { rotationTarget_ = degrees; }

glm::vec3 Rigidbody::position() const { return transform().Position(); }

void Rigidbody::EngineEnable() { world().Get<Physics>().RegisterBody(*this); }

void Rigidbody::EngineDisable() {
  if (physics_) physics_->UnregisterBody(*this);
}

}  // namespace engine
