#pragma once

namespace Valdrin {

// A floating damage number taken from the pool: whoever spawns one (Extentions::SpawnText) tells
// it what to show through this.
class IDamageNumber {
 public:
  virtual ~IDamageNumber() = default;
  virtual void ShowDamage(int damage, bool isCritical) = 0;
};

}  // namespace Valdrin
