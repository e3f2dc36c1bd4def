#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/config/GunSo.h"
#include "game/config/HeroEnums.h"
#include "game/config/SoundID.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
class SkeletonAnimation;
struct Bone;
}  // namespace engine

namespace Tessary::AnimationUtilities {
class AnimationSkeletonEvent;
}

namespace Valdrin::Player {
class InputShoot;
namespace Controller {
class CharacterBase;
}
}  // namespace Valdrin::Player

namespace Valdrin::Guns {

class GunWidgets;

// One gun of the hero's rack, on a child object of the hero. While the fire button is held it
// locks onto the nearest enemy in the screen-sized box ahead (and keeps it while it lives), aims
// the hero's arms at it through the aim bone, and plays the shoot animation every shootCoolDown;
// the projectile leaves at the animation's "Ondaming" event. It counts a magazine and reloads when
// the magazine empties or on request. The hero's step drives it (ManualUpdate), not the frame.
class GunBase : public engine::Behaviour {
 public:
  using Effects = std::vector<EffectAttack>;

  GunType gunType = GunType::None;
  Datas::GunSo gunData;
  // The aim point, in world space; moved every frame.
  glm::vec3 target{0, 0, 0};
  std::string eventNameShoot = "Ondaming";
  std::string bulletTemplate;
  // The muzzle: this bone of the hero's skeleton (the gun's own position without it).
  std::string muzzleBone = "muzzle";
  std::string boneName = "aim";
  engine::LayerMask hitLayers = engine::kAllLayers;
  float rangeDetectX = 0;
  float rangeDetectY = 0;
  float offsetY = 2;
  std::string animAimName = "aim";
  std::string shoot = "shoot";
  std::string reload = "reload";
  // Left unset, the hero's fire button and the HUD's gun widgets are used.
  engine::Ref<Player::InputShoot> inputShoot;
  engine::Ref<GunWidgets> widgets;
  std::string cartoucheTemplate;
  engine::Ref<engine::ParticleSystem> vfxShoot;
  Tessary::Audio::SoundID sfxShoot = Tessary::Audio::SoundID::None;
  engine::Ref<engine::GameObject> reloadObj;
  std::string inReloadAnim = "ReloadBullet";
  std::string outReloadAnim = "ReloadEnd";
  bool isReloadAnim = false;
  bool IsShooting = false;
  bool IsReloading = false;
  float shootEndTime = 0;
  float bulletDamage = 0;
  int bulletAmount = 0;
  float reloadTime = 3;
  float reloadCountTime = 0;
  float shootCoolDown = 0.5f;
  float targetDistance = 100;
  // Shared with every projectile it fires.
  std::shared_ptr<Effects> effectAttacks = std::make_shared<Effects>();
  // Full size of the detection box.
  glm::vec3 halfExtents{0, 0, 0};
  engine::Ref<engine::Collider> currentTarget;
  float preSign = 1;
  engine::Ref<Player::Controller::CharacterBase> playerController;

  void ManualUpdate(bool isFlip);
  void OnShootAction(bool held);
  virtual void OnAnimationTrigger(const std::string& name);
  // Spawns one projectile toward the aim point, turned by bulletAngle degrees; null when the
  // template does not exist.
  virtual engine::GameObject* SpawnBullet(float bulletAngle, bool haveVfx);
  bool SpendBulletAmount();
  void ReloadBullet();
  // Locked on a live enemy.
  bool HasValidTarget() const;
  // The target search of one frame: the detection box ahead, and the nearest collider in it when
  // nothing valid is locked. Returns the lock.
  engine::Collider* LockTarget(bool isFlip);

  void AtkPlus(float v) { bulletDamage += bulletDamage * v; }
  void AtkSpeedPlus(float v) { shootCoolDown -= shootCoolDown * v; }
  void RunFreezeRounds(float /*value*/) { effectAttacks->push_back(EffectAttack::freezeRounds); }
  void RunExplosiveShots(float /*value*/) {
    effectAttacks->push_back(EffectAttack::explosiveShots);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // The projectile common to every gun: spawn at `at`, launch toward the aim point (moved by
  // `aimShift`), turn. It carries the ricochet and wall bounces of the claimed boosters.
  engine::GameObject* LaunchBullet(glm::vec3 at, float bulletAngle, glm::vec3 aimShift = {});
  // The shot-pattern boosters, after the gun's own bullets of one shot event: multishot's extra
  // bullets fly beside the aimed one, diagonal's off at an angle in pairs. They spend nothing of
  // the magazine.
  void SpawnBoosterShots();
  glm::vec3 MuzzlePosition() const;
  void PlayShotEffects();
  void SpawnCartridge();

 private:
  void MeasureView();
  void InitGun();
  void RefreshWidgets();
  void HandleShooting(bool isFlip);
  void AimToDefaultTarget(bool isFlip);
  void AimToTarget();
  void Shoot();
  GunWidgets* Widgets();
  engine::SkeletonAnimation* HeroSkeleton() const;

  engine::Ref<Tessary::AnimationUtilities::AnimationSkeletonEvent> relay_;
  engine::Ref<Player::InputShoot> listeningTo_;
  std::vector<engine::Collider*> found_;
  bool measured_ = false;
  bool aimPlaced_ = false;
  // The aim point relative to the gun.
  glm::vec3 aimOffset_{0, 0, 0};
};

}  // namespace Valdrin::Guns
