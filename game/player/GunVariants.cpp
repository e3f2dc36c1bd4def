/*
 * Changes what a shot event spawns, reusing the base gun's targeting, magazine and launch. The
 * shotgun replaces the event handler; the other two replace SpawnBullet, which the base handler
 * calls.
 */
#include "game/player/GunVariants.h"

#include "engine/render/ParticleSystem.h"
#include "game/player/CombatSfx.h"

namespace Valdrin::Guns {

void GunShotgun::OnAnimationTrigger(const std::string& name) {
  if (name != eventNameShoot || !SpendBulletAmount()) return;
  SpawnBullet(0, true);
  // Only the first pellet asks for sound and flash, but every SpawnBullet call drops a cartridge.
  SpawnBullet(bulletAngle, false);
  SpawnBullet(-bulletAngle, false);
  SpawnBoosterShots();
}

engine::GameObject* GunGatling::SpawnBullet(float bulletAngle, bool haveVfx) {
  Player::PlayCombatSfx(world(), sfxShoot);
  glm::vec3 muzzle = MuzzlePosition();
  // Starting from false, the first shot leaves below the muzzle and the next above.
  muzzle.y += isBulletUp ? 1.0f : -1.0f;
  isBulletUp = !isBulletUp;
  engine::GameObject* o = LaunchBullet(muzzle, bulletAngle);
  if (haveVfx && vfxShoot) vfxShoot->Play();
  SpawnCartridge();
  return o;
}

engine::GameObject* GunSlingshot::SpawnBullet(float bulletAngle, bool /*haveVfx*/) {
  Player::PlayCombatSfx(world(), sfxShoot);
  return LaunchBullet(MuzzlePosition(), bulletAngle);
}

}  // namespace Valdrin::Guns
