#pragma once

#include <string>

#include "game/config/HeroEnums.h"

namespace Valdrin::Datas {

// One gun. equipAsset is the id of the gun's equipment asset (its attachment on the hero's
// skeleton); icon and iconPiece are sprite ids.
struct GunSo {
  GunType gunType = GunType::None;
  std::string gunName;
  std::string equipAsset;
  std::string icon;
  std::string iconPiece;
  int pieceUnlock = 30;
  float speedShoot = 0.2f;
  float damage = 0.2f;
  int bulletAmount = 30;
  float reloadTime = 3;
};

}  // namespace Valdrin::Datas
