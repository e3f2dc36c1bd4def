#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/enemy/EnemyBase.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Valdrin::Enemy {

// Stands, faces the hero and shoots at it while it is within `rangeAttack`: each attack cycle
// releases one projectile at the animation's `eventName`, then it rests `coolDown` seconds.
class EnemyRanger : public EnemyBase {
 public:
  static constexpr float kHitRethink = 0.5f;

  float rangeAttack = 50;
  engine::Ref<engine::ParticleSystem> fxShoot;
  std::string bulletTemplate = "bullet.enemy";
  // The muzzle; without one the skeleton's "muzzle" bone, else a point above the feet.
  engine::Ref<engine::GameObject> posSpwamBullet;
  std::string eventName = "Ondaming";

  void Appear() override;
  void HandleAction() override;
  void HandelOnGetHit() override;
  void Die() override;
  void ShootPlayer();
  void SpawnBullet();
  void OnAnimationTrigger(const std::string& name);
  // Where the next projectile leaves from.
  glm::vec3 MuzzlePosition() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void FaceHero();
};

}  // namespace Valdrin::Enemy
