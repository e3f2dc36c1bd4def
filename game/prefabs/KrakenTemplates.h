#pragma once

#include <string_view>

#include "game/config/TemplatePairs.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Valdrin::Maps {
struct WoodFallingData;
}

namespace Valdrin::Prefabs {

// The kraken's fight as pool templates: the boss with its tentacles and drop points, the barrel
// thrown from the right, the falling log and the splinters it breaks into. The kraken stands on
// its marker at the right end of a flat arena and fights over the 24 tiles to its left: its
// tentacles burst out 8, 21, 28 and 35 units to its left, barrels are thrown in 44 units to its
// left and 3 in front of it, and logs drop from 26 units above the floor, 5 to 38 units to its
// left.
struct KrakenTemplates {
  static constexpr std::string_view kKraken = "boss.kraken";
  static constexpr std::string_view kBarrelRight = "hazard.barrelRight";
  static constexpr std::string_view kLog = "hazard.log";
  static constexpr std::string_view kLogBreakFx = "fx.logBreak";

  // Registers the templates; returns the kraken's pair for the DataManager's enemy list.
  static Tessary::Data::EnemyTypeToTemplate Register(engine::World& world);
  // Makes `area` (a section's trigger area) drop logs as `data` says.
  static void BuildWoodFallingArea(engine::GameObject& area, const Maps::WoodFallingData& data);
};

}  // namespace Valdrin::Prefabs
