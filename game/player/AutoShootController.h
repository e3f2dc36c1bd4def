#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider;
class SkeletonAnimation;
}  // namespace engine

namespace Tessary::AnimationUtilities {
class AnimationSkeletonEvent;
}

namespace Valdrin::Player {
class InputShoot;
}

namespace Valdrin::Player::Controller {

class CharacterBase;

// A self-contained shooting controller on the hero, beside its guns: while the fire button is
// held it shoots every ShootCooldown at the first enemy within `radius` (held until it leaves the
// radius, dies or is despawned), and on the shot event releases volleys of fixed-damage
// projectiles (extra volleys, spread). The hero's template carries it switched off; a hero whose
// design uses it switches it on (then every shot event releases both the gun's shot and its
// volley). It listens to the fire button and the shot event only while enabled.
class AutoShootController : public engine::Behaviour {
 public:
  float radius = 20;
  std::string boneName = "aim";
  std::string muzzleBone = "muzzle";
  engine::LayerMask includeLayers = engine::kAllLayers;
  std::string animShootName = "shoot";
  std::string animAimName = "aim";
  std::string eventName = "Ondaming";
  std::string bulletTemplate;
  // Where it aims with no target, relative to the hero, facing right and facing left.
  glm::vec3 aimRight{20, 2, 0};
  glm::vec3 aimLeft{-20, 2, 0};
  engine::Ref<InputShoot> inputShoot;
  engine::Ref<CharacterBase> playerController;
  bool shoot = false;
  bool isOnCooldown = true;
  float countTime = 0;
  // The held target; none while it aims at the default point.
  engine::Ref<engine::Collider> targetLock;
  bool IsAiming = false;
  float ShootCooldown = 0.2f;
  int mutilBullet = 0;
  float Delay_time_multiShoot = 0.1f;
  int diagonalTime = 0;
  float bulletAngle = 7;
  int ricochetTime = 0;
  int bouncyWallTime = 0;
  static constexpr int kDamage = 10;

  // Where the shots go now: the target's centre, or the default point ahead.
  glm::vec3 AimPoint() const;
  void AutoShoot();
  void StartPlayingAim();
  void RestoreShootCoolDown() { ShootCooldown *= 2; }
  void Multishot(int amount);
  void Ricochet(int amount);
  void Diagonal(int amount);
  void BouncyWall(int amount);
  void AtkSpeedPlus(float v);
  void OnShootAction(bool held);
  void OnAnimationTrigger(const std::string& name);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool TargetValid() const;
  void FindTarget();
  void AimToTarget();
  void Shoot();
  void Volley();
  void SpawnBullet(float angle);
  engine::Routine Volleys(int count);
  engine::SkeletonAnimation* HeroSkeleton() const;

  engine::Ref<Tessary::AnimationUtilities::AnimationSkeletonEvent> relay_;
  engine::Ref<InputShoot> listeningTo_;
};

// The crosshair over what is being shot at: the automatic controller's target while it aims, else
// the current gun's locked enemy while it fires; hidden otherwise.
class TargetLock : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<AutoShootController> autoShootController;

 protected:
  void LateUpdate() override;
};

}  // namespace Valdrin::Player::Controller
