#pragma once

#include "game/player/GunBase.h"

namespace Valdrin::Guns {

// Three pellets for one magazine bullet: straight, and bulletAngle to either side.
class GunShotgun : public GunBase {
 public:
  float bulletAngle = 7;
  void OnAnimationTrigger(const std::string& name) override;
};

// Shots alternate one unit above and below the muzzle, each with its sound.
class GunGatling : public GunBase {
 public:
  bool isBulletUp = false;
  engine::GameObject* SpawnBullet(float bulletAngle, bool haveVfx) override;
};

// A stone and its sound: no muzzle flash, no cartridge.
class GunSlingshot : public GunBase {
 public:
  engine::GameObject* SpawnBullet(float bulletAngle, bool haveVfx) override;
};

}  // namespace Valdrin::Guns
