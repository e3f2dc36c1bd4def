#pragma once

#include <string>
#include <vector>

#include "game/config/GameFlowEnums.h"
#include "game/config/HeroEnums.h"

namespace Valdrin::LevelConfigs {

// The quest of one level: three thresholds judged into 0 to 3 stars.
struct LevelQuest {
  Valdrin::UI::QuestType questType = Valdrin::UI::QuestType::timeQuest;
  int target1 = 0;
  int target2 = 0;
  int target3 = 0;
  std::string questDescription;
};

struct RateGunPiece {
  GunType GunPieceType = GunType::None;
  float Rate = 0;
};

// The base reward of one level, scaled by stars when paid.
struct LevelReward {
  int coinValue = 0;
  int mysticValue = 0;
  int gunPieceValue = 0;
  std::vector<RateGunPiece> rateGunPieces;
};

}  // namespace Valdrin::LevelConfigs
