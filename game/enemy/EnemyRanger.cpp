/*
 * Drives a shooter through repeated decisions: HandleAction goes idle, then starts an attack
 * through ShootPlayer or asks again after coolDown. The bullet is not released at that moment; it
 * waits for animationEvent to report the name in eventName, which OnAnimationTrigger passes on to
 * SpawnBullet. That subscription is added on enable and removed on disable, so a reused enemy does
 * not fire twice for one event.
 */
#include "game/enemy/EnemyRanger.h"

#include <glm/geometric.hpp>

#include "engine/animation/AnimationState.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/animation/AnimationSkeletonEvent.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/core/Extentions.h"
#include "game/player/Bullet.h"
#include "game/player/CharacterBase.h"

namespace Valdrin::Enemy {

using Tessary::Utilities::Extentions;
using ActionHandler = engine::Multicast<const std::string&>::Handler;

namespace {
// A muzzle point when the skeleton has none: chest height of a small enemy.
constexpr glm::vec3 kFallbackMuzzle{0, 3, 0};
}  // namespace

void EnemyRanger::OnEnable() {
  EnemyBase::OnEnable();
  if (animationEvent)
    animationEvent->OnAction.Add(ActionHandler::Bind(this, &EnemyRanger::OnAnimationTrigger));
}

void EnemyRanger::OnDisable() {
  if (animationEvent)
    animationEvent->OnAction.Remove(ActionHandler::Bind(this, &EnemyRanger::OnAnimationTrigger));
  EnemyBase::OnDisable();
}

void EnemyRanger::Appear() {
  EnemyBase::Appear();
  if (animationHandle) animationHandle->PlayAnimationForState(move, 0, true, true);
  HandleAction();
}

void EnemyRanger::Update() {
  if (Player::Controller::CharacterBase::instance()) FaceHero();
}

void EnemyRanger::FaceHero() {
  glm::vec3 hero;
  if (animationHandle && HeroPosition(hero))
    animationHandle->SetFlip(hero.x > transform().Position().x ? 1.0f : -1.0f);
}

void EnemyRanger::HandleAction() {
  if (animationHandle) animationHandle->PlayAnimationForState(idle, 0, true, true);
  auto* hero = Player::Controller::CharacterBase::instance();
  // Without a hero the loop ends here.
  if (!hero) return;
  FaceHero();
  float distance = glm::distance(hero->transform().Position(), transform().Position());
  if (distance < rangeAttack && !hero->IsInvisible && hero->Alive()) {
    ShootPlayer();
    return;
  }
  // The range test is strict: with rangeAttack 50 a hero at 49.9 is shot at, while one at exactly
  // 50 leads here and is checked again after coolDown.
  Extentions::StartDelayAction(this, coolDown, [this] { HandleAction(); });
}

void EnemyRanger::ShootPlayer() {
  PlaySfx(sfxWindUp);
  AttackOnceThenRest();
}

void EnemyRanger::OnAnimationTrigger(const std::string& name) {
  if (name == eventName) SpawnBullet();
}

glm::vec3 EnemyRanger::MuzzlePosition() const {
  if (posSpwamBullet) return posSpwamBullet->transform().Position();
  if (animationHandle)
    if (engine::SkeletonAnimation* skeleton = animationHandle->Skeleton())
      if (engine::Bone* bone = skeleton->FindBone("muzzle"))
        return {skeleton->BoneWorldPosition(*bone), 0};
  // With neither a muzzle object nor the bone, an enemy at (10, 2, 0) shoots from (10, 5, 0).
  return transform().Position() + kFallbackMuzzle;
}

void EnemyRanger::SpawnBullet() {
  auto* hero = Player::Controller::CharacterBase::instance();
  // The hero may have gone between the start of the attack and its animation event; then there is
  // no bullet, sound or effect.
  if (!hero) return;
  PlaySfx(enemyAttackSfx);
  glm::vec3 at = MuzzlePosition();
  at.z = 0;
  engine::GameObject* shot =
      world().Get<engine::SpawnService>().Spawn(Extentions::kSpawnPool, bulletTemplate, at);
  // The aim is taken at release, so the bullet is given the hero's position now and not the one
  // that started the attack. A failed spawn leaves bullet null and skips this.
  if (auto* bullet = shot ? shot->GetComponent<Bullet>() : nullptr)
    bullet->InitBullet(atk, hero->transform().Position(), nullptr, 0, 0, false);
  if (fxShoot) {
    // Stopped first so that an effect still running from the previous shot starts over.
    fxShoot->Stop();
    fxShoot->Play();
  }
}

void EnemyRanger::HandelOnGetHit() {
  if (!IsDead()) PlaySfx(sfxHit);
  KnockBack();
  ChangeColor();
  RunAnimHit();
  Extentions::StartDelayAction(this, kHitRethink, [this] { HandleAction(); });
}

void EnemyRanger::Die() {
  world().Get<engine::Tweens>().Kill(gameObject());
  EnemyBase::Die();
}

}  // namespace Valdrin::Enemy
