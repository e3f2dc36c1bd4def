#pragma once

#include <string>

namespace engine {
class World;
}

namespace Valdrin::Enemy {

// What every boss fight shares: the HUD's boss bar while the boss lives, and the win its death
// brings. The run report gets "boss": {"name", "timeToKill"}: the boss and the seconds from its
// entrance to its killing hit. The bar calls do nothing while no HUD is open.
struct BossFight {
  static void ShowBar(engine::World& world, const std::string& bossName, int hp);
  static void UpdateBar(engine::World& world, int currentHp, int hp);
  // The boss's death has played out: hides the bar, reports the fight and requests the win.
  static void Won(engine::World& world, const std::string& bossName, double secondsToKill);
};

}  // namespace Valdrin::Enemy
