/*
 * Picks a target for the hero, aims at it and fires while the button is held. Update only starts
 * the shoot animations, spaced by a cooldown; the bullets leave later, when the skeleton's event
 * reaches OnAnimationTrigger and passes through Volley to SpawnBullet. Update also keeps or
 * replaces targetLock, and AimPoint turns that lock, or a default point, into the position shared
 * by the aim bone, the bullets and the crosshair. OnEnable subscribes to the button and the event
 * relay, and OnDisable must undo both.
 */
#include "game/player/AutoShootController.h"

#include <array>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/animation/AnimationSkeletonEvent.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/core/Extentions.h"
#include "game/enemy/EnemyBase.h"
#include "game/player/Bullet.h"
#include "game/player/CharacterBase.h"
#include "game/player/GunBase.h"
#include "game/player/InputShoot.h"

namespace Valdrin::Player::Controller {

namespace {

glm::vec3 CentreOf(const engine::Collider& c) {
  engine::Aabb b = c.bounds();
  return {(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, 0};
}

// A collider with no EnemyBase on it or above it counts as alive while it is enabled and active,
// since there is nothing to report a death.
bool Alive(const engine::Collider* c) {
  if (!c || !c->enabled() || !c->gameObject().activeInHierarchy()) return false;
  auto* enemy = c->gameObject().GetComponentInParent<Valdrin::Enemy::EnemyBase>();
  return !enemy || !enemy->IsDead();
}

}  // namespace

void AutoShootController::Awake() {
  if (!playerController) playerController = GetComponentInParent<CharacterBase>();
}

engine::SkeletonAnimation* AutoShootController::HeroSkeleton() const {
  if (!playerController || !playerController->animationHandle) return nullptr;
  return playerController->animationHandle->Skeleton();
}

void AutoShootController::OnEnable() {
  if (playerController && playerController->animationHandle)
    relay_ = playerController->animationHandle
                 ->GetComponent<Tessary::AnimationUtilities::AnimationSkeletonEvent>();
  using Trigger = engine::Multicast<const std::string&>::Handler;
  if (relay_) relay_->OnAction.Add(Trigger::Bind(this, &AutoShootController::OnAnimationTrigger));
  if (!inputShoot && playerController) inputShoot = playerController->inputShoot;
  // Remembers which button was subscribed to, so OnDisable removes the handler from that same one
  // even if inputShoot has been reassigned since.
  listeningTo_ = inputShoot;
  if (listeningTo_)
    listeningTo_->onHold.Add(
        engine::Multicast<bool>::Handler::Bind(this, &AutoShootController::OnShootAction));
  targetLock.Reset();
  IsAiming = false;
  // Each enable takes the cooldown from the character's data again, so reductions made by
  // AtkSpeedPlus do not outlast a switch off and on.
  if (playerController) ShootCooldown = playerController->characterData.atkSpeed;
  ricochetTime = bouncyWallTime = 0;
}

void AutoShootController::OnDisable() {
  // Listeners go with the behaviour, so a controller switched off or destroyed is never called.
  using Trigger = engine::Multicast<const std::string&>::Handler;
  if (relay_)
    relay_->OnAction.Remove(Trigger::Bind(this, &AutoShootController::OnAnimationTrigger));
  if (listeningTo_)
    listeningTo_->onHold.Remove(
        engine::Multicast<bool>::Handler::Bind(this, &AutoShootController::OnShootAction));
  listeningTo_.Reset();
  // OnEnable does not reset this flag; left set, firing would resume at the next enable before any
  // hold event arrived.
  shoot = false;
}

// Press and release both clear the cooldown flag, so the first Update after a press shoots without
// waiting.
void AutoShootController::OnShootAction(bool held) {
  shoot = held;
  isOnCooldown = false;
}

void AutoShootController::Update() {
  if (playerController && !playerController->Alive()) return;
  if (shoot) AutoShoot();
  if (!IsAiming) {
    FindTarget();
    return;
  }
  // A target that died or left play is dropped at once, not when its death has played out.
  if (!Alive(targetLock.Get())) {
    targetLock.Reset();
    IsAiming = false;
    FindTarget();
    return;
  }
  glm::vec3 t = CentreOf(*targetLock), me = transform().Position();
  if (playerController && playerController->animationHandle)
    playerController->animationHandle->SetFlip(t.x < me.x ? -1.0f : 1.0f);
  glm::vec3 d = t - me;
  // Squared lengths save a root: with a radius of 20 the lock ends beyond 400. Only the flag is
  // cleared here; targetLock stays set until FindTarget resets it in the next Update.
  if (d.x * d.x + d.y * d.y > radius * radius) IsAiming = false;
}

void AutoShootController::AutoShoot() {
  if (!isOnCooldown) {
    Shoot();
    return;
  }
  // The call that ends the cooldown does not shoot, the next one does. With a cooldown of 0.2 and
  // frames of 0.06, the count passes 0.2 at the fourth call (0.24) and the fifth shoots.
  countTime += world().time().DeltaTime();
  if (countTime > ShootCooldown) {
    isOnCooldown = false;
    countTime = 0;
  }
}

// Takes the first living collider in the order the query returns them, which need not be the
// nearest. When none qualifies the lock stays empty and AimToTarget still has a point, because
// AimPoint falls back to the default one.
void AutoShootController::FindTarget() {
  targetLock.Reset();
  IsAiming = false;
  for (engine::Collider* c :
       world().Get<engine::Physics>().OverlapSphere(transform().Position(), radius, includeLayers))
    if (Alive(c)) {
      targetLock = c;
      IsAiming = true;
      break;
    }
  AimToTarget();
}

glm::vec3 AutoShootController::AimPoint() const {
  if (targetLock) return CentreOf(*targetLock);
  bool right = !playerController || !playerController->IsFlip;
  return transform().Position() + (right ? aimRight : aimLeft);
}

void AutoShootController::StartPlayingAim() {
  engine::SkeletonAnimation* s = HeroSkeleton();
  if (!s || !s->state()) return;
  if (engine::TrackEntryPtr e = s->state()->SetAnimation(2, animAimName, true)) {
    e->attachmentThreshold = 1;
    // With no mix time the aim pose takes over at once instead of blending in.
    e->mixDuration = 0;
  }
}

void AutoShootController::AimToTarget() {
  StartPlayingAim();
  engine::SkeletonAnimation* s = HeroSkeleton();
  if (!s || !s->skeleton()) return;
  glm::vec3 aim = AimPoint();
  glm::vec2 local = s->WorldToSkeleton({aim.x, aim.y});
  // HeroSkeleton gave a skeleton, so playerController and its animationHandle are both set and
  // need no check here.
  playerController->animationHandle->SetFlip(local.x < 0 ? -1.0f : 1.0f);
  engine::Skeleton& skeleton = *s->skeleton();
  if (engine::Bone* bone = skeleton.FindBone(boneName)) {
    // The bone is placed in the skeleton's own space, so the offset is multiplied by the
    // skeleton's scale: with scaleX at -1, a local x of -6 becomes 6.
    bone->x = local.x * skeleton.scaleX;
    bone->y = local.y * skeleton.scaleY;
  }
}

void AutoShootController::Shoot() {
  // Set before the skeleton is checked, so a hero without one also waits out the cooldown instead
  // of retrying each frame.
  isOnCooldown = true;
  engine::SkeletonAnimation* s = HeroSkeleton();
  if (!s || !s->state()) return;
  for (auto [track, name] : {std::pair{1, &animShootName}, {2, &animAimName}}) {
    engine::TrackEntryPtr e = s->state()->SetAnimation(track, *name, false);
    if (!e) continue;
    e->attachmentThreshold = 1;
    e->mixDuration = 0;
    // The empty animation queued behind each one lets the track fade out rather than hold its last
    // pose.
    s->state()->AddEmptyAnimation(track, 0.5f, 0.1f);
  }
}

// mutilBullet counts the extra volleys: 0 releases one at once, 2 starts a routine that releases
// three.
void AutoShootController::OnAnimationTrigger(const std::string& name) {
  if (name != eventName) return;
  if (mutilBullet <= 0)
    Volley();
  else
    StartRoutine(Volleys(mutilBullet + 1));
}

// Each volley calls AimPoint anew through SpawnBullet, so later ones follow a target that moved or
// changed during the waits.
engine::Routine AutoShootController::Volleys(int count) {
  for (int i = 0; i < count; ++i) {
    Volley();
    co_await engine::Wait{Delay_time_multiShoot};
  }
}

// With bulletAngle at 7, case 1 fires at 0 and ±7 degrees, case 2 adds ±14, and case 3 fires at 0,
// ±7, ±10.5 and ±21. Other values fire the straight bullet alone.
void AutoShootController::Volley() {
  float a = bulletAngle;
  std::vector<float> angles;
  switch (diagonalTime) {
    case 1:
      angles = {0, a, -a};
      break;
    case 2:
      angles = {0, a, 2 * a, -a, -2 * a};
      break;
    case 3:
      angles = {0, a, 1.5f * a, 3 * a, -a, -1.5f * a, -3 * a};
      break;
    default:
      angles = {0};
  }
  for (float angle : angles) SpawnBullet(angle);
}

void AutoShootController::SpawnBullet(float angle) {
  if (bulletTemplate.empty()) return;
  // Stands in as the starting point when there is no skeleton or no muzzle bone.
  glm::vec3 at = transform().Position();
  if (engine::SkeletonAnimation* s = HeroSkeleton())
    if (engine::Bone* bone = s->FindBone(muzzleBone)) {
      glm::vec2 p = s->BoneWorldPosition(*bone);
      at = {p.x, p.y, 0};
    }
  engine::GameObject* o = world().Get<engine::SpawnService>().Spawn(
      Tessary::Utilities::Extentions::kSpawnPool, bulletTemplate, at);
  if (!o) return;
  if (auto* bullet = o->GetComponent<Bullet>()) {
    bullet->fromHero = true;
    bullet->InitBullet(kDamage, AimPoint(), nullptr, 0, 0, false);
    // Must follow InitBullet, which points the bullet at the aim point; turned earlier, the spread
    // angle would be overwritten.
    bullet->Turn(angle);
  }
}

void AutoShootController::Multishot(int amount) {
  world().log().Debug("Multishot {}", amount);
  mutilBullet = amount;
}
void AutoShootController::Ricochet(int amount) {
  world().log().Debug("Ricochet {}", amount);
  ricochetTime = amount;
}
void AutoShootController::Diagonal(int amount) {
  world().log().Debug("Diagonal {}", amount);
  diagonalTime = amount;
}
void AutoShootController::BouncyWall(int amount) {
  world().log().Debug("BouncyWall {}", amount);
  bouncyWallTime = amount;
}
// v is the fraction taken off: 0.2 with v = 0.25 becomes 0.15. The limit is checked before the
// cut, so one call can still go below it, as 0.12 with v = 0.5 gives 0.06.
void AutoShootController::AtkSpeedPlus(float v) {
  if (ShootCooldown < 0.1f) return;
  ShootCooldown -= ShootCooldown * v;
}

void TargetLock::LateUpdate() {
  if (!target) return;
  glm::vec3 at{0, 0, 0};
  bool show = false;
  // IsAiming is tested as well as the lock because a target that left the radius clears the flag
  // first and stays in targetLock until the next search.
  if (autoShootController && autoShootController->isActiveAndEnabled() &&
      autoShootController->IsAiming && autoShootController->targetLock) {
    at = autoShootController->AimPoint();
    show = true;
  } else if (auto* hero = CharacterBase::instance(); hero && hero->Alive() && hero->CurrentGun &&
                                                     hero->CurrentGun->IsShooting &&
                                                     hero->CurrentGun->HasValidTarget()) {
    at = hero->CurrentGun->target;
    show = true;
  }
  target->SetActive(show);
  if (show) target->transform().SetPosition(at);
}

}  // namespace Valdrin::Player::Controller
