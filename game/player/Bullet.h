#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/config/HeroEnums.h"
#include "game/config/SoundID.h"
#include "game/core/Extentions.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Valdrin {

class IGetHit;

// The one projectile of the game, fired by the hero's guns and by ranged enemies and bosses. It
// flies straight at `speed` along its transform's right axis, hits the first collider with an
// IGetHit that enters its trigger, and goes back to the "SpawnObj" pool on a hit, on the hero's
// shield or after `lifeTime`. The physics layers (game/config/Layers.h) keep the hero's shots off
// the hero and the enemies' off the enemies.
class Bullet : public engine::Behaviour {
 public:
  using Effects = std::vector<EffectAttack>;

  float speed = 50;
  // Effect templates spawned from the pool; empty spawns nothing.
  std::string fxExplosion = "fx.bulletHit";
  std::string damageText{Tessary::Utilities::Extentions::kDamageTextTemplate};
  std::string fxExplosionAround = "fx.explosionAround";
  Tessary::Audio::SoundID sfxExplosion = Tessary::Audio::SoundID::BulletExplosion;
  // Seen and heard on each bounce off a wall.
  std::string fxBounce = "fx.boosterBounce";
  std::string sfxBounce = "booster.bounce";
  // Seen where a freeze-rounds hit lands while the booster is claimed.
  std::string fxFreeze = "fx.boosterFrost";
  engine::Ref<engine::GameObject> traiBullet;
  // Shared with the gun that fired it, so an effect a booster adds reaches shots in flight.
  std::shared_ptr<const Effects> effectAttacks = std::make_shared<Effects>();
  engine::LayerMask layerHit = engine::kAllLayers;
  // What an explosive shot's blast searches. The hero's projectiles leave out the hero's layers:
  // its own blasts never hurt it.
  engine::LayerMask layerExplosion = engine::kAllLayers;
  float lifeTime = 5;
  int damage = 0;
  bool isCritical = false;
  int ricochetTime = 0;
  int countRicochet = 0;
  // Bounces off the level's walls and floors left (the bouncy-wall booster).
  int bouncyWallTime = 0;
  // What it bounces off: the level's solid geometry.
  engine::LayerMask layerWall = 0;
  // A hero's projectile: its damage counts as dealt in the run report.
  bool fromHero = false;

  // Launches a projectile just taken from the pool toward `target`. Without `effects` it keeps
  // the list it had. It bounces on from an enemy it hits to the nearest other one `ricochetTime`
  // times, and off walls `bouncyWallTime` times.
  void InitBullet(int damage, glm::vec3 target, std::shared_ptr<const Effects> effects,
                  int ricochetTime, int bouncyWallTime, bool isCritical);
  // Turns it by `degrees` within the play plane (a spread pellet).
  void Turn(float degrees);
  glm::vec3 Forward() const;
  // Between InitBullet and the hit, shield or expiry that ends it.
  bool Flying() const { return flying_; }

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void HitTarget(IGetHit& target, engine::Collider& other);
  void Explode();
  // Flies on toward the nearest other enemy when bounces are left; otherwise ends the projectile.
  void Ricochet(const engine::Collider& hit);
  // Turns off a wall it is about to enter this step, while wall bounces are left.
  void BounceOffWalls();
  void ShowDamage(int amount, glm::vec3 at);
  // Effects of the boosters show once their templates exist.
  void SpawnFx(const std::string& id, glm::vec3 at);
  void Despawn();

  engine::Ref<engine::Rigidbody> body_;
  engine::RoutineHandle expiry_;
  bool flying_ = false;
};

// Rounds half to even, as the explosion's share of a hit is rounded (2.5 -> 2, 3.5 -> 4).
int RoundHalfToEven(float value);

}  // namespace Valdrin
