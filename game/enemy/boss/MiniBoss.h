#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/enemy/EnemyMelee.h"

namespace engine {
class ParticleSystem;
}

namespace Valdrin::Enemy {

// The mini-boss: it always walks or rolls towards the hero and hurts whatever its touch area
// meets. Every `timeRoll` + kDecisionRest seconds of the hero in sight it decides: a hero on its
// level (less than kRollHeight above it) is rolled at for `timeRoll` seconds, a hero above it (or
// one met while a roll is still going) is shot at, standing, once per attack animation. It dies
// like an ordinary enemy.
class MiniBoss : public EnemyMelee {
 public:
  static constexpr float kDecisionRest = 2.0f;
  static constexpr float kRollHeight = 10.0f;

  engine::Ref<engine::ParticleSystem> fxShoot;
  std::string bulletTemplate;
  // The muzzle; without one the skeleton's "muzzle" bone.
  engine::Ref<engine::GameObject> posSpwamBullet;
  float timeRoll = 1.5f;
  std::string roll = "idletospin2";
  Tessary::Audio::SoundID sfxExplosion = Tessary::Audio::SoundID::BulletExplosion;
  bool isRolling = false;
  bool isShooting = false;
  float timeStep = 0;

  void OnCollisionStayPlayer(engine::Collider& collider) override;
  void Attack() override;
  void OnTriggerPlayer(engine::Collider& other) override;
  void OnDetectPlayer(engine::Collider& collider) override;
  void OnDaming() override;
  void HandelOnGetHit() override;
  void RollToPlayer();
  void ShootPlayer();

 protected:
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  glm::vec3 MuzzlePosition() const;
  void TurnToHero();
};

}  // namespace Valdrin::Enemy
