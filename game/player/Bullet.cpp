/*
 * Carries a projectile from launch to its end. InitBullet arms it and starts the expiry timer,
 * FixedUpdate drives it and handles walls, and OnTriggerEnter hands what it touches to HitTarget,
 * which deals the damage, sets off the blast and lets Ricochet redirect or end the shot. The
 * rotation is what holds the course: changes of direction are written there and the velocity is
 * derived from it through Forward. flying_ marks a live shot, and Despawn and OnDisable clear it.
 */
#include "game/player/Bullet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/config/StaticValue.h"
#include "game/core/IDamageNumber.h"
#include "game/core/IGetHit.h"
#include "game/core/RunReport.h"
#include "game/enemy/EnemyBase.h"
#include "game/player/BoosterValues.h"
#include "game/player/CombatSfx.h"

namespace Valdrin {

namespace {

using Tessary::Utilities::Extentions;

constexpr float kRicochetSearch = 100;
constexpr float kDegrees = 57.29577951308232f;

bool HasEffect(const Bullet::Effects* effects, EffectAttack effect) {
  if (!effects) return false;
  for (EffectAttack e : *effects)
    if (e == effect) return true;
  return false;
}

}  // namespace

// In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfToEven(float value) {
  return static_cast<int>(std::nearbyint(value));
}

void Bullet::Awake() {
  body_ = GetComponent<engine::Rigidbody>();
}

// A copy that is switched on again must not count as flying before InitBullet arms it, nor hold
// the timer handle of its last flight.
void Bullet::OnDisable() {
  flying_ = false;
  expiry_ = {};
}

void Bullet::InitBullet(int newDamage, glm::vec3 target, std::shared_ptr<const Effects> effects,
                        int newRicochetTime, int newBouncyWallTime, bool critical) {
  damage = newDamage;
  isCritical = critical;
  ricochetTime = newRicochetTime;
  // A projectile taken from the pool again has all its bounces.
  countRicochet = 0;
  bouncyWallTime = newBouncyWallTime;
  if (effects) effectAttacks = std::move(effects);
  // A bullet armed again while still in flight would otherwise be ended early by its first timer.
  if (expiry_) StopRoutine(expiry_);
  expiry_ = Extentions::StartDelayAction(this, lifeTime, [this] {
    if (traiBullet) traiBullet->SetActive(false);
    Despawn();
  });
  if (traiBullet) traiBullet->SetActive(true);
  glm::vec3 from = transform().Position();
  glm::vec3 d = target - from;
  // A target exactly at the bullet's position gives no direction, so the present rotation is kept.
  // An offset of (3, 3) gives 45 degrees.
  if (d.x != 0 || d.y != 0) transform().SetRotation(std::atan2(d.y, d.x) * kDegrees);
  flying_ = true;
  if (body_) body_->velocity = Forward() * speed;
}

// Adds to the present course and updates the velocity at once rather than at the next fixed step.
void Bullet::Turn(float degrees) {
  transform().SetRotation(transform().Rotation() + degrees);
  if (body_) body_->velocity = Forward() * speed;
}

glm::vec3 Bullet::Forward() const {
  float r = transform().Rotation() / kDegrees;
  return {std::cos(r), std::sin(r), 0};
}

void Bullet::FixedUpdate() {
  // Runs before the velocity is set, so that the line below already follows the reflected course
  // within the same step.
  if (flying_ && bouncyWallTime > 0) BounceOffWalls();
  if (body_) body_->velocity = Forward() * speed;
}

void Bullet::BounceOffWalls() {
  glm::vec3 forward = Forward();
  // The ray reaches as far as the bullet flies in one fixed step, so the wall is found before the
  // bullet passes through it.
  float step = speed * world().time().FixedDeltaTime();
  engine::RaycastHit wall;
  if (!world().Get<engine::Physics>().Raycast(transform().Position(), forward, wall, step,
                                              layerWall, engine::QueryTriggers::Ignore))
    return;
  glm::vec3 n = wall.normal;
  // Mirrors the course about the wall's normal: (0.6, -0.8) meeting a floor with normal (0, 1) has
  // a dot product of -0.8 and leaves as (0.6, 0.8).
  glm::vec3 out = forward - 2.0f * (forward.x * n.x + forward.y * n.y) * n;
  --bouncyWallTime;
  // Set slightly off the surface, so the next step's ray does not start on the wall just hit.
  transform().SetPosition(wall.point + n * 0.05f);
  transform().SetRotation(std::atan2(out.y, out.x) * kDegrees);
  Player::PlayCombatSfx(world(), sfxBounce);
  SpawnFx(fxBounce, wall.point);
}

void Bullet::SpawnFx(const std::string& id, glm::vec3 at) {
  if (id.empty() || !world().Get<engine::Templates>().Has(id)) return;
  world().Get<engine::SpawnService>().Spawn(Extentions::kSpawnPool, id, at);
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
  // A projectile that already ended this step touches nothing more.
  if (!flying_) return;
  glm::vec3 at = transform().Position();
  // A shield ends the shot without damage, blast or ricochet, whatever bounces are left.
  if (other.gameObject().CompareTag("shield player")) {
    Player::PlayCombatSfx(world(), sfxExplosion);
    world().Get<engine::SpawnService>().Spawn(Extentions::kSpawnPool, fxExplosion, at);
    Despawn();
    return;
  }
  if (IGetHit* target = other.gameObject().GetComponent<IGetHit>()) HitTarget(*target, other);
}

void Bullet::HitTarget(IGetHit& target, engine::Collider& other) {
  glm::vec3 at = transform().Position();
  Player::PlayCombatSfx(world(), sfxExplosion);
  target.GetHit(damage, effectAttacks.get(), "");
  if (fromHero) ReportOf(world()).Add("damageDealt", damage);
  if (!fxExplosion.empty())
    world().Get<engine::SpawnService>().Spawn(Extentions::kSpawnPool, fxExplosion, at);
  ShowDamage(damage, at);
  if (HasEffect(effectAttacks.get(), EffectAttack::freezeRounds) &&
      Player::BoosterValues::Of(world()).GetFreezeValue() > 0)
    SpawnFx(fxFreeze, at);
  Explode();
  // Comes last because it may despawn the bullet, while the steps above still need its position
  // and effects.
  Ricochet(other);
}

void Bullet::Explode() {
  if (!HasEffect(effectAttacks.get(), EffectAttack::explosiveShots)) return;
  glm::vec3 at = transform().Position();
  auto& spawn = world().Get<engine::SpawnService>();
  if (!fxExplosionAround.empty()) spawn.Spawn(Extentions::kSpawnPool, fxExplosionAround, at);
  // The blast is a fraction of the direct damage: 0.25 of 10 is 2.5, which rounds to 2. The target
  // hit directly is not left out of the search below, so it can take both.
  int blast = RoundHalfToEven(Player::BoosterValues::Of(world()).GetExplosiveShotValue() *
                              static_cast<float>(damage));
  // Several colliders of one object (a body and a sensor) take one blast.
  std::vector<IGetHit*> hit;
  for (engine::Collider* c : world().Get<engine::Physics>().OverlapSphere(
           at, StaticValue::rangeExplosion, layerExplosion)) {
    IGetHit* target = c->gameObject().GetComponent<IGetHit>();
    if (!target || std::find(hit.begin(), hit.end(), target) != hit.end()) continue;
    hit.push_back(target);
    target->GetHit(blast, effectAttacks.get(), "");
    if (fromHero) ReportOf(world()).Add("damageDealt", blast);
    if (!fxExplosion.empty()) spawn.Spawn(Extentions::kSpawnPool, fxExplosion, at);
    ShowDamage(blast, at);
  }
}

void Bullet::Ricochet(const engine::Collider& hit) {
  // The shot may have ended while its hits were handled; going on would despawn it a second time.
  if (!flying_) return;
  if (ricochetTime > 0) {
    glm::vec3 at = transform().Position();
    const engine::Collider* next = nullptr;
    // Starting from the squared search radius rules out a collider that only reaches into the
    // sphere while its centre lies outside.
    float best = kRicochetSearch * kRicochetSearch;
    // The nearest other thing it can hurt: never straight back into what it just hit, never the
    // ground or a dying enemy.
    for (engine::Collider* c : world().Get<engine::Physics>().OverlapSphere(
             at, kRicochetSearch, layerHit, engine::QueryTriggers::UseGlobal)) {
      if (c == &hit || &c->gameObject() == &gameObject() ||
          !c->gameObject().GetComponent<IGetHit>())
        continue;
      if (auto* enemy = c->gameObject().GetComponentInParent<Enemy::EnemyBase>();
          enemy && enemy->IsDead())
        continue;
      engine::Aabb b = c->bounds();
      glm::vec3 d = glm::vec3((b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, 0) - at;
      float dist = d.x * d.x + d.y * d.y;
      if (dist < best) {
        best = dist;
        next = c;
      }
    }
    if (next) {
      ++countRicochet;
      // The count rises only when a next target was found. With ricochetTime at 2 the first two
      // hits turn the bullet; the third raises the count to 3 and falls through to Despawn.
      if (ricochetTime >= countRicochet) {
        engine::Aabb b = next->bounds();
        glm::vec3 aim{(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, 0};
        glm::vec3 d = aim - at;
        transform().SetRotation(std::atan2(d.y, d.x) * kDegrees);
        if (body_) body_->velocity = Forward() * speed;
        return;
      }
    }
  }
  Despawn();
}

void Bullet::ShowDamage(int amount, glm::vec3 at) {
  // Damage numbers show once their template exists; until then hits are shown by their effect.
  if (damageText.empty() || !world().Get<engine::Templates>().Has(damageText)) return;
  engine::GameObject* text = Extentions::SpawnText(at, damageText);
  if (!text) return;
  if (auto* number = text->GetComponent<IDamageNumber>()) number->ShowDamage(amount, false);
}

void Bullet::Despawn() {
  flying_ = false;
  if (body_) body_->velocity = {0, 0, 0};
  engine::GameObject* self = &gameObject();
  // An object the spawn service does not take back is destroyed instead, so the bullet leaves play
  // either way.
  if (!world().Get<engine::SpawnService>().Despawn(self)) world().Destroy(self);
}

}  // namespace Valdrin
