#pragma once

#include "game/enemy/EnemyRanger.h"

namespace Valdrin::Enemy {

// A small flying shooter, the young of mothers and trees: it grows in while drifting to a random
// spot within `distanceAppear`, hovers two seconds, then fights as a ranger (faces the hero,
// shoots it while within range, rests between shots).
class EnemyFlyChild : public EnemyRanger {
 public:
  static constexpr float kDriftSeconds = 1.0f;
  static constexpr float kFirstDecisionDelay = 2.0f;

  float distanceAppear = 10;

  void Appear() override;

 private:
  void StartHovering();
};

}  // namespace Valdrin::Enemy
