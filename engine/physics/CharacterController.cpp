/*
 * Ties a controller's life to the Physics service, which does the moving itself: Move passes on
 * the x and y of the displacement and keeps the sides touched.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

CharacterController::CharacterController() {
  radius = 0.5f;
  height = 2;
  vertical = true;
}

CharacterController::~CharacterController() {
  if (controllerPhysics_) controllerPhysics_->UnregisterController(*this);
}

std::uint8_t CharacterController::Move(glm::vec3 displacement) {
  if (!isActiveAndEnabled()) return CollisionNone;
  Physics& physics = world().Get<Physics>();
  flags_ = physics.MoveController(*this, {displacement.x, displacement.y});
  grounded_ = (flags_ & CollisionBelow) != 0;
  return flags_;
}

void CharacterController::EngineEnable() {
  Physics& physics = world().Get<Physics>();
  physics.RegisterController(*this);
  // Registering the controller first lets Physics attach this collider to it as soon as the
  // collider is registered.
  Collider::EngineEnable();
}

void CharacterController::EngineDisable() {
  Collider::EngineDisable();
  if (controllerPhysics_) controllerPhysics_->UnregisterController(*this);
  grounded_ = false;
  flags_ = CollisionNone;
}

}  // namespace engine
