#pragma once

#include <string>
#include <vector>

#include "game/config/HeroEnums.h"

namespace Valdrin::Datas {

// icon is a sprite id.
struct BoosterSo {
  BoosterType boosterType = BoosterType::None;
  std::string boosterName;
  std::string icon;
  std::string des;
  float value = 0;
};

struct ListBooster {
  std::vector<BoosterSo> boosters;

  // First booster of that type, or null.
  const BoosterSo* Find(BoosterType type) const {
    for (const BoosterSo& b : boosters)
      if (b.boosterType == type) return &b;
    return nullptr;
  }
};

}  // namespace Valdrin::Datas
