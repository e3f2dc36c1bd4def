#pragma once

#include <string>
#include <vector>

#include "game/config/HeroEnums.h"

namespace Valdrin {

// The one way damage is dealt: a dealer finds this on the scene object of the collider it touched
// (`gameObject().GetComponent<IGetHit>()`, the hero and every enemy implement it) and calls it.
// Dealers pass an empty `causeDamageName`; only the hero's projectiles carry effects.
class IGetHit {
 public:
  virtual ~IGetHit() = default;
  virtual void GetHit(int damage, const std::vector<EffectAttack>* effectAttacks, const std::string& causeDamageName) = 0;
};

}  // namespace Valdrin
