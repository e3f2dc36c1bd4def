#pragma once

#include <vector>

#include "game/config/MotionEnums.h"

namespace Valdrin::Datas {

// The enemies of one wave set, turn after turn.
struct EnemyTurnsData {
  struct EnemyTurn {
    std::vector<EnemyType> enemyTypes;
  };
  std::vector<EnemyTurn> enemyTurns;
};

}  // namespace Valdrin::Datas
