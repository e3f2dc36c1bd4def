#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/enemy/EnemyBase.h"

namespace Valdrin::Enemy {

// A rooted tree that, while the hero is within `rangeAttack`, plays its launch and sends out one
// flier per `eventName` event of it, from its launch points in turn (each launch starting again
// from the first). It starts a new launch while it has sent out no more than `maxEnemyFly`, so
// a launch under way may take the total past the limit. The fliers are its family: an arena turn
// waits for them. Hits only flash it; it never moves.
class TreeFly : public EnemyBase {
 public:
  std::string enemyFlyChildTemplate;
  // Launch points: children of the tree.
  std::vector<engine::Ref<engine::GameObject>> posSpwans;
  float rangeAttack = 50;
  std::string eventName = "Ondaming";
  int countEnemyFly = 0;
  int maxEnemyFly = 6;
  int countEnemySpawn = 0;
  // Clip of the sound book played at each launch; empty for none.
  std::string sfxLaunch;

  static constexpr float kFirstDecisionDelay = 0.1f;

  void Appear() override;
  void HandleAction() override;
  void HandelOnGetHit() override;
  void ShootPlayer();
  void OnAnimationTrigger(const std::string& name);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Valdrin::Enemy
