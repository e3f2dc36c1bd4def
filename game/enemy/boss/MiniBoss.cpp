/*
 * Drives a boss that chases the hero and chooses between rolling and shooting. Detection calls add
 * up time and pick the next attack, while the physics step turns and moves the body as long as
 * `moving` is set. The flags isRolling and isShooting tie the two together: a roll keeps the body
 * moving under its own animation, a shot stops it until the attack animation completes or is
 * replaced.
 */
#include "game/enemy/boss/MiniBoss.h"

#include "engine/animation/AnimationState.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/core/Extentions.h"
#include "game/player/Bullet.h"
#include "game/player/CharacterBase.h"

namespace Valdrin::Enemy {

using Tessary::Utilities::Extentions;

void MiniBoss::OnEnable() {
  EnemyMelee::OnEnable();
  // A reused mini-boss starts its decisions afresh.
  isRolling = false;
  isShooting = false;
  timeStep = 0;
}

void MiniBoss::OnCollisionStayPlayer(engine::Collider& /*collider*/) {}

void MiniBoss::Attack() {}

void MiniBoss::OnTriggerPlayer(engine::Collider& other) {
  auto* target = other.gameObject().GetComponent<IGetHit>();
  if (!target || IsDead()) return;
  PlaySfx(sfxExplosion);
  target->GetHit(atk, nullptr, "");
  // The explosion and the number appear at the mini-boss itself, not at whoever was hurt.
  glm::vec3 at = transform().Position();
  SpawnFx(fxExplosion, at + bodyCenter);
  ShowDamageNumber(damageText, at + bodyCenter, atk);
}

void MiniBoss::OnDetectPlayer(engine::Collider& collider) {
  if (!collider.gameObject().CompareTag(playerTag) || !HeroVisible()) return;
  glm::vec3 hero = collider.transform().Position();
  glm::vec3 self = transform().Position();
  velocity.x = hero.x > self.x ? 1.0f : -1.0f;
  // With the default roll this waits 1.5 + 2 = 3.5 s. Time is added only while the hero is
  // detected, so losing sight of the hero pauses the count and does not reset it.
  if (timeStep < timeRoll + kDecisionRest) {
    timeStep += world().time().DeltaTime();
    return;
  }
  timeStep = 0;
  // A hero 9 units up is rolled at, one 10 units up is shot at. A roll may start while a shot is
  // still playing, but a second shot may not.
  if (hero.y < self.y + kRollHeight && !isRolling)
    RollToPlayer();
  else if (!isShooting)
    ShootPlayer();
}

void MiniBoss::RollToPlayer() {
  moving = true;
  isRolling = true;
  PlaySfx(sfxWindUp);
  if (animationHandle) animationHandle->PlayAnimationForState(roll, 0, true, false);
  Extentions::StartDelayAction(this, timeRoll, [this] {
    isRolling = false;
    if (animationHandle) animationHandle->PlayAnimationForState(move, 0, true, false);
  });
}

void MiniBoss::ShootPlayer() {
  moving = false;
  isShooting = true;
  // FixedUpdate leaves the body alone while `moving` is false, so the last walking speed has to be
  // cleared here.
  if (rb) rb->velocity.x = 0;
  if (animationHandle) animationHandle->SetFlip(-velocity.x);
  PlaySfx(sfxWindUp);
  engine::TrackEntryPtr entry =
      animationHandle ? animationHandle->PlayAnimationForState(attack, 0, false, false) : nullptr;
  auto done = [this] {
    moving = true;
    isShooting = false;
  };
  // With no animation nothing would call done later, so the shot ends at once.
  if (!entry) {
    done();
    return;
  }
  engine::Ref<MiniBoss> self(this);
  // The same handler is bound to completion and to end; the isShooting test makes whichever comes
  // second do nothing.
  auto end = engine::Multicast<engine::TrackEntry&>::Handler::BindLambda(
      this, [self, done](engine::TrackEntry&) {
        if (self && self->isShooting) done();
      });
  entry->onComplete.Add(end);
  // A roll decided meanwhile replaces the shot on its track; the shot still has to end.
  entry->onEnd.Add(end);
}

void MiniBoss::OnDaming() {
  auto* hero = Player::Controller::CharacterBase::instance();
  if (!hero) return;
  PlaySfx(enemyAttackSfx);
  glm::vec3 at = MuzzlePosition();
  at.z = 0;
  engine::GameObject* shot =
      world().Get<engine::SpawnService>().Spawn(Extentions::kSpawnPool, bulletTemplate, at);
  if (auto* bullet = shot ? shot->GetComponent<Bullet>() : nullptr)
    bullet->InitBullet(atk, hero->transform().Position(), nullptr, 0, 0, false);
  if (fxShoot) {
    fxShoot->Stop();
    fxShoot->Play();
  }
}

void MiniBoss::HandelOnGetHit() {
  if (!isRolling && !isShooting) {
    EnemyMelee::HandelOnGetHit();
    return;
  }
  // The hit animation would cut a roll or a shot short on its track.
  if (!IsDead()) PlaySfx(sfxHit);
  EnemyBase::KnockBack();
  ChangeColor();
}

glm::vec3 MiniBoss::MuzzlePosition() const {
  if (posSpwamBullet) return posSpwamBullet->transform().Position();
  if (animationHandle)
    if (engine::SkeletonAnimation* skeleton = animationHandle->Skeleton())
      if (engine::Bone* bone = skeleton->FindBone("muzzle"))
        return {skeleton->BoneWorldPosition(*bone), 0};
  return transform().Position() + bodyCenter;
}

void MiniBoss::TurnToHero() {
  glm::vec3 hero;
  if (HeroPosition(hero)) velocity.x = hero.x > transform().Position().x ? 1.0f : -1.0f;
}

void MiniBoss::FixedUpdate() {
  if (!moving || !rb) return;
  TurnToHero();
  if (animationHandle) animationHandle->SetFlip(-velocity.x);
  // A body rising or falling keeps its speed, since the next line would overwrite the vertical
  // part too.
  if (rb->velocity.y != 0) return;
  rb->velocity = moveSpeed * velocity;
  // Asking for the walk during a roll would replace the roll animation.
  if (!isRolling && animationHandle) animationHandle->PlayAnimationForState(move, 0, true, false);
}

}  // namespace Valdrin::Enemy
