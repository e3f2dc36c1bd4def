#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/config/MotionEnums.h"
#include "game/enemy/ColliderSensor.h"

namespace Valdrin::Maps {

// A pit: whoever of the sensor's layers falls in (the hero) triggers EventID.fallInAbyss with the
// point where a revive puts the hero back. Every entry posts again.
class AbyssController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> playerRivivePosition;
  engine::Ref<ColliderSensor> sensor;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnFall(engine::Collider& other);
};

// A placed enemy: the hero's forward detector spawns `enemyType` here once per section visit.
class EnemyPosition : public engine::Behaviour {
 public:
  EnemyType enemyType = EnemyType::enemyA1;
  bool HasSpawnEnemy = false;
};

}  // namespace Valdrin::Maps
