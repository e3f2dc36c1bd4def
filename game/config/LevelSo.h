#pragma once

#include <string>
#include <vector>

#include "game/config/GameFlowEnums.h"
#include "game/config/HeroEnums.h"

namespace Valdrin::Datas {

// Uses of a carried item (health, shield, freeze bomb, molotov, invisibility cloak) the hero
// starts a level with.
struct HeroItem {
  ItemType itemType = ItemType::health;
  int amount = 1;
};

// One level: its sections in play order, each the id of a section template. Section 0 is where
// the level starts.
struct LevelSo {
  LevelType levelType = LevelType::normal;
  std::vector<std::string> listSection;
  std::vector<HeroItem> heroItems;
};

struct ActSO {
  int actNumber = 0;
  std::string actName;
  std::vector<LevelSo> levels;
};

// Shared by the level controller and the gates of one level; the only record written at run time.
struct GateBridge {
  bool crossGate = false;
};

}  // namespace Valdrin::Datas
