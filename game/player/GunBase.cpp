/*
 * Drives a gun from aiming to projectile. ManualUpdate either advances a reload or handles
 * shooting: pick a target, place the aim bone, and start the shoot animation when the cooldown is
 * over. The bullet comes later, when the animation's event reaches OnAnimationTrigger, which
 * spends a round and spawns the shots. Spending the last round starts the reload that ManualUpdate
 * finishes. `target` links the two halves: aiming writes it, and the bullets launched later fly
 * toward it.
 */
#include "game/player/GunBase.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "engine/animation/AnimationState.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/animation/AnimationSkeletonEvent.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/core/Extentions.h"
#include "game/core/RunReport.h"
#include "game/enemy/EnemyBase.h"
#include "game/player/BoosterValues.h"
#include "game/player/Bullet.h"
#include "game/player/CharacterBase.h"
#include "game/player/CombatSfx.h"
#include "game/player/GunWidgets.h"
#include "game/player/InputShoot.h"

namespace Valdrin::Guns {

namespace {

using Tessary::Utilities::Extentions;

// Multishot's bullets fly this far apart, side by side.
constexpr float kMultishotSpacing = 0.9f;
// Diagonal's pairs, one bullet to each side of the aim line: the first at 45 degrees, then
// flatter and steeper.
constexpr float kDiagonalAngles[] = {45, 30, 60};

// A view of 18 units high at 16:9 when no camera is there to measure (tests, a bare map).
constexpr float kFallbackHalfHeight = 18;
constexpr float kFallbackAspect = 16.0f / 9.0f;

// Centre of the collider's bounds with z set to 0: bounds from (2, 0) to (4, 6) give (3, 3).
glm::vec3 CentreOf(const engine::Collider& c) {
  engine::Aabb b = c.bounds();
  return {(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, 0};
}

}  // namespace

void GunBase::Awake() {
  playerController = GetComponentInParent<Player::Controller::CharacterBase>();
  // The magazine is filled here and not in OnEnable, so a gun put away with 3 rounds comes back
  // with 3.
  bulletAmount = gunData.bulletAmount;
}

void GunBase::Start() {
  MeasureView();
}

// Sizes the detection box from the camera, once; later camera changes are not picked up.
// ManualUpdate calls this too, so the box is ready even if the hero steps the gun before Start.
// With the fallback values, rangeDetectX is 18 * 16 / 9 = 32, rangeDetectY is 18, and the full box
// is 32 wide and 36 high.
void GunBase::MeasureView() {
  if (measured_) return;
  measured_ = true;
  float half = kFallbackHalfHeight, aspect = kFallbackAspect;
  if (engine::Camera* camera = world().Get<engine::Renderer>().MainCamera()) {
    half = camera->orthographicSize;
    aspect = camera->aspect;
  }
  rangeDetectX = half * aspect;
  rangeDetectY = rangeDetectX / aspect;
  halfExtents = {rangeDetectX, 2 * rangeDetectY, 1};
}

engine::SkeletonAnimation* GunBase::HeroSkeleton() const {
  if (!playerController || !playerController->animationHandle) return nullptr;
  return playerController->animationHandle->Skeleton();
}

void GunBase::OnEnable() {
  if (playerController && playerController->animationHandle)
    relay_ = playerController->animationHandle
                 ->GetComponent<Tessary::AnimationUtilities::AnimationSkeletonEvent>();
  using Trigger = engine::Multicast<const std::string&>::Handler;
  if (relay_) relay_->OnAction.Add(Trigger::Bind(this, &GunBase::OnAnimationTrigger));
  if (!inputShoot && playerController) inputShoot = playerController->inputShoot;
  // Remembers the button actually subscribed to, so OnDisable removes the handler from that one
  // even if `inputShoot` is changed in between.
  listeningTo_ = inputShoot;
  // Makes the first default aim jump into place instead of easing from the offset left over from
  // the last use.
  aimPlaced_ = false;
  if (listeningTo_)
    listeningTo_->onHold.Add(engine::Multicast<bool>::Handler::Bind(this, &GunBase::OnShootAction));
  InitGun();
}

// Undoes the subscriptions of OnEnable. A running reload is not cancelled: `IsReloading` stays set
// and its end is an absolute time, so it keeps counting while the gun is away and ends at the
// first ManualUpdate after that time.
void GunBase::OnDisable() {
  using Trigger = engine::Multicast<const std::string&>::Handler;
  if (relay_) relay_->OnAction.Remove(Trigger::Bind(this, &GunBase::OnAnimationTrigger));
  if (listeningTo_)
    listeningTo_->onHold.Remove(
        engine::Multicast<bool>::Handler::Bind(this, &GunBase::OnShootAction));
  listeningTo_.Reset();
  // A gun put away stops firing; the held button is read again by the next gun.
  IsShooting = false;
}

// Rebuilds the working stats from `gunData` and the hero's damage on every enable, so changes made
// by AtkPlus and AtkSpeedPlus last until the next enable. `effectAttacks` is left as it is.
void GunBase::InitGun() {
  float heroDamage = playerController ? playerController->CharacterDamage : 0;
  bulletDamage = gunData.damage + heroDamage;
  reloadTime = gunData.reloadTime;
  shootCoolDown = gunData.speedShoot;
  // The fire button may already be held when this gun comes into the hand.
  if (inputShoot && inputShoot->Held()) OnShootAction(true);
  RefreshWidgets();
  if (GunWidgets* w = Widgets()) {
    w->ShowIcon(gunData.icon);
    w->SetTrigger(IsReloading ? inReloadAnim : outReloadAnim);
    // Matches the flag to the trigger just sent, so ManualUpdate does not send it again.
    isReloadAnim = IsReloading;
  }
}

GunWidgets* GunBase::Widgets() {
  // Looked up on first need and again whenever the reference is empty, so a gun can be enabled
  // before the HUD exists.
  if (!widgets) widgets = world().FindObjectOfType<GunWidgets>(true);
  return widgets.Get();
}

void GunBase::RefreshWidgets() {
  if (GunWidgets* w = Widgets()) w->ShowMagazine(bulletAmount, gunData.bulletAmount);
}

void GunBase::OnShootAction(bool held) {
  if (!playerController || playerController->disableControl || playerController->IsClinging) return;
  IsShooting = held;
}

// One step of the gun, with `isFlip` true when it faces left. `isReloadAnim` records which state
// the widgets were last told about, so each trigger is sent once per change. In the step that ends
// a reload the magazine is filled, but shooting resumes on the next call.
void GunBase::ManualUpdate(bool isFlip) {
  MeasureView();
  float now = static_cast<float>(world().time().TimeSinceStart());
  if (!IsReloading) {
    HandleShooting(isFlip);
    if (isReloadAnim) {
      if (GunWidgets* w = Widgets()) w->SetTrigger(outReloadAnim);
      isReloadAnim = false;
    }
    return;
  }
  if (!isReloadAnim) {
    isReloadAnim = true;
    if (GunWidgets* w = Widgets()) w->SetTrigger(inReloadAnim);
  }
  AimToDefaultTarget(isFlip);
  // The fraction done comes from the time left: with a reload of 3 s ending at 13, at time 11 it
  // is 1 - 2 / 3, about 0.33. A reload time of zero or less shows as full and avoids the division.
  if (GunWidgets* w = Widgets())
    w->ShowReloadProgress(reloadTime > 0 ? 1 - (reloadCountTime - now) / reloadTime : 1);
  if (reloadCountTime < now) {
    IsReloading = false;
    bulletAmount = gunData.bulletAmount;
    RefreshWidgets();
    // Clears track 1, where ReloadBullet started the reload animation.
    if (engine::SkeletonAnimation* s = HeroSkeleton(); s && s->state())
      s->state()->SetEmptyAnimation(1, 0);
    if (reloadObj) reloadObj->SetActive(false);
  }
}

// A target with no EnemyBase on it or its parents counts as valid for as long as its collider is
// enabled and its object active.
bool GunBase::HasValidTarget() const {
  engine::Collider* c = currentTarget.Get();
  if (!c || !c->enabled() || !c->gameObject().activeInHierarchy()) return false;
  // A dying enemy is dropped at once, not when its death has played out.
  auto* enemy = c->gameObject().GetComponentInParent<Valdrin::Enemy::EnemyBase>();
  return !enemy || !enemy->IsDead();
}

// May return a lock that is no longer valid when the box is empty, so callers must check
// HasValidTarget afterwards, as HandleShooting does. A valid lock is kept even after it leaves the
// box.
engine::Collider* GunBase::LockTarget(bool isFlip) {
  glm::vec3 gun = transform().Position();
  float s = isFlip ? -1.0f : 1.0f;
  // Half the range ahead, so the box starts at the gun and reaches rangeDetectX forward. With the
  // fallback view it spans 0 to 32 ahead and, being raised by 10, from 8 below the gun to 28
  // above.
  glm::vec3 centre{gun.x + s * rangeDetectX / 2, gun.y + 10, 0};
  world().Get<engine::Physics>().OverlapBox(centre, halfExtents / 2.0f, 0, hitLayers,
                                            engine::QueryTriggers::UseGlobal, found_);
  // The nearest scan runs only when there is nothing valid locked.
  if (found_.empty() || HasValidTarget()) return currentTarget.Get();
  // The nearest; on equal distances the one found first.
  float best = std::numeric_limits<float>::max();
  engine::Collider* nearest = nullptr;
  for (engine::Collider* c : found_) {
    // Bounds are kept by the physics step, so no transform is walked per candidate.
    glm::vec3 d = CentreOf(*c) - gun;
    // Squared distance is enough to compare and saves the root.
    float dist = d.x * d.x + d.y * d.y;
    if (dist < best) {
      best = dist;
      nearest = c;
    }
  }
  currentTarget = nearest;
  return nearest;
}

void GunBase::HandleShooting(bool isFlip) {
  if (!IsShooting) {
    AimToDefaultTarget(isFlip);
    return;
  }
  LockTarget(isFlip);
  glm::vec3 gun = transform().Position();
  if (HasValidTarget()) {
    target = CentreOf(*currentTarget);
    // Kept so that when the lock is lost, the default aim eases back from this direction.
    aimOffset_ = target - gun;
    AimToTarget();
  } else {
    currentTarget.Reset();
    AimToDefaultTarget(isFlip);
  }
  float now = static_cast<float>(world().time().TimeSinceStart());
  // The gun fires with or without a target. The cooldown counts from the start of the animation,
  // not from the bullet's spawn.
  if (shootEndTime < now) {
    Shoot();
    shootEndTime = now + shootCoolDown;
  }
}

// Aims ahead of the hero when there is no target. While the facing stays the same, each call
// closes 2% of the gap: an offset y of 12 heading for 2 becomes 11.8, then about 11.6. A change of
// facing, or the first aim after enabling, jumps straight to the wanted offset.
void GunBase::AimToDefaultTarget(bool isFlip) {
  float s = isFlip ? -1.0f : 1.0f;
  glm::vec3 gun = transform().Position();
  // The aim point travels with the gun (it eases only to turn), so a hero carried by a gate or
  // an elevator keeps aiming ahead of itself.
  glm::vec3 wanted{s * targetDistance, offsetY, 0};
  // A gun just taken in hand has no aim point yet: it starts ahead of the hero.
  if (s * preSign > 0 && aimPlaced_)
    aimOffset_ += (wanted - aimOffset_) * 0.02f;
  else
    aimOffset_ = wanted;
  target = gun + aimOffset_;
  preSign = s;
  aimPlaced_ = true;
  AimToTarget();
}

// Moves the aim bone to `target` and flips the hero toward it, so a locked enemy behind the hero
// turns it around. HeroSkeleton returning non-null also proves that `playerController` and its
// `animationHandle` are set, which the flip relies on.
void GunBase::AimToTarget() {
  engine::SkeletonAnimation* s = HeroSkeleton();
  if (!s || !s->skeleton()) return;
  glm::vec2 local = s->WorldToSkeleton({target.x, target.y});
  float scaleX = local.x < 0 ? -1.0f : 1.0f;
  playerController->animationHandle->SetFlip(scaleX);
  engine::Skeleton& skeleton = *s->skeleton();
  if (engine::Bone* bone = skeleton.FindBone(boneName)) {
    // The skeleton's scale is multiplied in to cancel mirroring: with scaleX at -1, a local x of
    // -5 becomes 5.
    bone->x = local.x * skeleton.scaleX;
    bone->y = local.y * skeleton.scaleY;
  }
}

// Only starts the animations, the shot on track 1 and the aim on track 2. No round is spent here;
// that waits for the animation event.
void GunBase::Shoot() {
  engine::SkeletonAnimation* s = HeroSkeleton();
  if (!s || !s->state()) return;
  engine::AnimationState& state = *s->state();
  for (auto [track, name] : {std::pair{1, &shoot}, {2, &animAimName}}) {
    engine::TrackEntryPtr entry = state.SetAnimation(track, *name, false);
    if (!entry) continue;
    entry->attachmentThreshold = 1;
    entry->mixDuration = 0;
    // Queues an empty animation so the track lets go of the pose after the shot.
    state.AddEmptyAnimation(track, 0.5f, 0.1f);
  }
}

void GunBase::OnAnimationTrigger(const std::string& name) {
  // The name is tested first, so other animation events never cost a round.
  if (name != eventNameShoot || !SpendBulletAmount()) return;
  SpawnBullet(0, true);
  SpawnBoosterShots();
}

void GunBase::SpawnBoosterShots() {
  const Player::BoosterValues& boosters = Player::BoosterValues::Of(world());
  if (boosters.multishot <= 0 && boosters.diagonal <= 0) return;
  glm::vec3 at = MuzzlePosition();
  glm::vec3 aim = target - at;
  float length = std::sqrt(aim.x * aim.x + aim.y * aim.y);
  // Unit vector at right angles to the aim; straight up if the aim point lies exactly on the
  // muzzle.
  glm::vec3 side = length > 0 ? glm::vec3(-aim.y / length, aim.x / length, 0) : glm::vec3(0, 1, 0);
  for (int i = 1; i <= boosters.multishot; ++i) {
    // Alternately above and below the aimed bullet, further out each pair.
    float d = kMultishotSpacing * static_cast<float>((i + 1) / 2) * (i % 2 == 1 ? 1.0f : -1.0f);
    // Start and aim point shift by the same amount, which keeps the paths parallel. Three extra
    // bullets sit at +0.9, -0.9 and +1.8.
    LaunchBullet(at + side * d, 0, side * d);
  }
  constexpr int kAngles = static_cast<int>(std::size(kDiagonalAngles));
  // Each angle serves two bullets, one per side, and the table repeats after six: 3 gives +45, -45
  // and +30.
  for (int i = 0; i < boosters.diagonal; ++i)
    LaunchBullet(at, kDiagonalAngles[(i / 2) % kAngles] * (i % 2 == 0 ? 1.0f : -1.0f));
}

// Returns false on an empty magazine. The last round starts the reload but still returns true, so
// its bullet is fired.
bool GunBase::SpendBulletAmount() {
  if (bulletAmount <= 0) return false;
  --bulletAmount;
  ReportOf(world()).Add("shotsFired");
  RefreshWidgets();
  if (bulletAmount == 0) ReloadBullet();
  return true;
}

void GunBase::ReloadBullet() {
  // A full magazine or a reload already running makes this a no-op, so repeated requests cannot
  // push the end time back.
  if (bulletAmount >= gunData.bulletAmount || IsReloading) return;
  IsReloading = true;
  if (engine::SkeletonAnimation* s = HeroSkeleton(); s && s->state())
    s->state()->SetAnimation(1, reload, false);
  reloadCountTime = static_cast<float>(world().time().TimeSinceStart()) + reloadTime;
  if (reloadObj) reloadObj->SetActive(true);
}

glm::vec3 GunBase::MuzzlePosition() const {
  if (engine::SkeletonAnimation* s = HeroSkeleton())
    if (engine::Bone* bone = s->FindBone(muzzleBone)) {
      glm::vec2 p = s->BoneWorldPosition(*bone);
      return {p.x, p.y, 0};
    }
  return transform().Position();
}

engine::GameObject* GunBase::LaunchBullet(glm::vec3 at, float bulletAngle, glm::vec3 aimShift) {
  if (bulletTemplate.empty()) return nullptr;
  engine::GameObject* o =
      world().Get<engine::SpawnService>().Spawn(Extentions::kSpawnPool, bulletTemplate, at);
  if (!o) return nullptr;
  if (auto* bullet = o->GetComponent<Bullet>()) {
    const Player::BoosterValues& boosters = Player::BoosterValues::Of(world());
    bullet->fromHero = true;
    // Damage loses its fraction here: 12.8 hits for 12. The turn comes after InitBullet because it
    // is relative to the launch direction.
    bullet->InitBullet(static_cast<int>(bulletDamage), target + aimShift, effectAttacks,
                       boosters.ricochet, boosters.bouncyWall, false);
    bullet->Turn(bulletAngle);
  }
  return o;
}

void GunBase::PlayShotEffects() {
  Player::PlayCombatSfx(world(), sfxShoot);
  if (vfxShoot) vfxShoot->Play();
}

void GunBase::SpawnCartridge() {
  if (cartoucheTemplate.empty()) return;
  world().Get<engine::SpawnService>().Spawn(Extentions::kSpawnPool, cartoucheTemplate,
                                            transform().Position());
}

engine::GameObject* GunBase::SpawnBullet(float bulletAngle, bool haveVfx) {
  engine::GameObject* o = LaunchBullet(MuzzlePosition(), bulletAngle);
  if (haveVfx) PlayShotEffects();
  SpawnCartridge();
  return o;
}

}  // namespace Valdrin::Guns
