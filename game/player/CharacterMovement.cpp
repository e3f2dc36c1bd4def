#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/player/ActiveEnemy.h"
#include "game/player/CharacterBase.h"
#include "game/player/GunBase.h"

namespace Valdrin::Player::Controller {

void CharacterBase::Update() {
  Step();
}

void CharacterBase::Step() {
  if (CurrentHp <= 0 || noAction) return;
  GetInputMove();
  float dt = world().time().DeltaTime();
  float now = static_cast<float>(world().time().TimeSinceStart());
  bool grounded = controller && controller->isGrounded();
  bool doCrouch = forceCrouchEndTime > now;
  glm::vec3 gravityDelta = world().Get<engine::Physics>().gravity * characterData.gravityScale * dt;

  HandelJump(grounded, doCrouch, now);
  if (isJumpCling) {
    velocity.y = characterData.jumpClingSpeed;
    isJumpCling = false;
  }
  HandleMove(grounded, doCrouch, gravityDelta);
  HandelDash(now);
  if (IsClinging) velocity = {0, -characterData.speedDown, 0};
  if (controller) controller->Move(velocity * dt);
  wasGrounded = grounded;

  currentState = HandleChangeState(grounded, doCrouch);
  if (currentState != previousState) HandleStateChanged();
  previousState = currentState;
  HandelFlip();
  // After the facing: while firing, the gun turns the hero toward its target.
  if (CurrentGun) CurrentGun->ManualUpdate(IsFlip);
  if (auto* detector = GetComponent<ActiveEnemy>()) detector->ManualUpdate(IsFlip);
}

void CharacterBase::HandelJump(bool grounded, bool& doCrouch, float now) {
  bool landed = grounded && !wasGrounded;
  if (landed && -velocity.y > characterData.crouchVelocity) {
    doCrouch = true;
    forceCrouchEndTime = now + characterData.crouchDuration;
  }
  if (!doCrouch && grounded && inputJump) velocity.y = characterData.jumpSpeed;
  // Dropped in every case: no jump buffering and no grace time after a ledge.
  inputJump = false;
}

void CharacterBase::HandleMove(bool grounded, bool doCrouch, glm::vec3 gravityDelta) {
  velocity.x = 0;
  // Full speed whatever the stick's deflection.
  if (!doCrouch && inputMove.x != 0) velocity.x = inputMove.x >= 0 ? RunSpeed : -RunSpeed;
  if (grounded) return;  // keeps pressing into the ground, so the controller keeps reporting it
  if (wasGrounded) {
    // First airborne frame: a walk off a ledge starts falling from rest.
    if (velocity.y < 0) velocity.y = 0;
  } else {
    velocity += gravityDelta;
  }
}

void CharacterBase::HandelDash(float now) {
  if (dashInput || isDashing) {
    if (!isDashing) {
      isDashing = true;
      dashEndTime = now + characterData.dashDuration;
    }
    velocity.y = 0;
    velocity.x = IsFlip ? -characterData.dashSpeed : characterData.dashSpeed;
  }
  if (now > dashEndTime && isDashing) {
    dashInput = false;
    isDashing = false;
    velocity.x = 0;
  }
}

void CharacterBase::HandelFlip() {
  if (inputMove.x == 0 || IsClinging) return;
  IsFlip = inputMove.x < 0;
  if (animationHandle) animationHandle->SetFlip(inputMove.x);
}

void CharacterBase::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != characterData.wallCling) return;
  IsClinging = true;
  // Back to the wall, facing the way a jump off it leads (and the gun points away from it). The
  // wall is where the hero was heading; dropping straight in, it is on the far side of the area.
  bool wallOnRight = velocity.x != 0 ? velocity.x > 0
                                     : (other.bounds().min.x + other.bounds().max.x) / 2 >
                                           transform().Position().x;
  IsFlip = wallOnRight;
  if (animationHandle) animationHandle->SetFlip(IsFlip ? -1.0f : 1.0f);
}

void CharacterBase::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().tag != characterData.wallCling) return;
  IsClinging = false;
}

}  // namespace Valdrin::Player::Controller
