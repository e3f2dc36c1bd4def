#pragma once

#include <string>

#include "game/config/HeroEnums.h"
#include "game/config/MotionEnums.h"

namespace Tessary::Data {

// Template ids by type, set up by the scene for DataManager's lookups.
struct EnemyTypeToTemplate {
  EnemyType enemyType = EnemyType::enemyA1;
  std::string enemyTemplate;
};

struct CharacterTypeToTemplate {
  CharacterType characterType = CharacterType::LunaShadow;
  std::string characterTemplate;
};

}  // namespace Tessary::Data
