/*
 * Drives a small spider that picks a running direction when it is enabled, waits for its entrance
 * to finish and then moves in Update until it blows up. The `ready` flag joins the two halves:
 * OnEnable clears it, and HandleAction sets it once the grow-in tween of Appear completes. A
 * sensor contact and the fuse both end in Die, which cancels the pending routines before handing
 * over to the base class.
 */
#include "game/enemy/EnemySpiderMini.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/enemy/ColliderSensor.h"

namespace Valdrin::Enemy {

using Tessary::Utilities::Extentions;

void EnemySpiderMini::Awake() {
  EnemyBase::Awake();
  if (!controller) controller = GetComponent<engine::CharacterController>();
}

void EnemySpiderMini::OnEnable() {
  EnemyBase::OnEnable();
  ready = false;
  glm::vec3 hero;
  // The direction is chosen once per life and not corrected later: a hero at x 8 and a spider at x
  // 3 give +1, while a hero to the left, at the same x or not found gives -1.
  velocity = {HeroPosition(hero) && hero.x > transform().Position().x ? 1.0f : -1.0f, 0, 0};
  if (animationHandle) animationHandle->PlayAnimationForState(move, 0, true, true);
  if (sensor) sensor->Init([this](engine::Collider& c) { OnSenserTriggerEnter(c); });
  // The fuse runs from here, not from the end of the entrance, so the grow-in time counts towards
  // it.
  Extentions::StartDelayAction(this, kFuseSeconds, [this] { Die(); });
}

void EnemySpiderMini::Appear() {
  engine::Ref<EnemySpiderMini> self(this);
  GrowIn().OnComplete([self] {
    if (self) self->HandleAction();
  });
  if (animationHandle) animationHandle->PlayAnimationForState(move, 0, true, true);
}

void EnemySpiderMini::HandleAction() {
  ready = true;
}

void EnemySpiderMini::Update() {
  if (!ready) return;
  if (animationHandle) animationHandle->SetFlip(-velocity.x);
  float dt = world().time().DeltaTime();
  // Landing clears the fall speed, so it does not pile up while the spider runs on the ground.
  if (controller && controller->isGrounded() && velocity.y < 0)
    velocity.y = 0;
  else
    velocity += world().Get<engine::Physics>().gravity * kGravityFactor * dt;
  // `velocity.x` is 1 or -1, so `moveSpeed` is the running speed itself; it scales the fall as
  // well.
  if (controller) controller->Move(velocity * dt * moveSpeed);
  if (animationHandle) animationHandle->PlayAnimationForState(idle, 0, true, true);
}

void EnemySpiderMini::OnSenserTriggerEnter(engine::Collider& other) {
  auto* target = other.gameObject().GetComponent<IGetHit>();
  // The death check makes a spider that touches several targets hurt just the first one, as that
  // contact already ends in Die.
  if (!target || !HeroVisible() || IsDead()) return;
  target->GetHit(atk, nullptr, "");
  glm::vec3 at = transform().Position();
  SpawnFx(fxExplosionHit, at);
  ShowDamageNumber(damageText, at, atk);
  Die();
}

void EnemySpiderMini::Die() {
  PlaySfx(enemyAttackSfx);
  // The fuse would otherwise blow a spider that is already gone.
  StopAllRoutines();
  // The fuse and a contact can both come while health is left, so it is zeroed by hand before the
  // base class handles the death.
  currentHp = 0;
  EnemyBase::Die();
}

void EnemySpiderMini::HandelOnGetHit() {
  // A lethal hit keeps the sound for the death (the audio manager drops sounds too close together).
  if (!IsDead()) PlaySfx(sfxHit);
  ChangeColor();
}

}  // namespace Valdrin::Enemy
