#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "game/config/EnemyTurnsData.h"
#include "game/config/MotionEnums.h"
#include "game/enemy/ColliderSensor.h"
#include "game/enemy/EnemyRoster.h"
#include "game/level/Gate.h"
#include "game/level/SectionController.h"

namespace engine {
class World;
}

namespace Valdrin::Maps {

// A spawn point of an arena: the enemy types that may appear here.
class EnemyTurnPos : public engine::Behaviour {
 public:
  std::vector<EnemyType> enemyTypes;

  bool Allows(EnemyType type) const;
};

// How a turn's boss entries (boss2, boss3, miniBoss2, miniBoss3) come into the arena. A boss
// needs more than a pooled spawn (its bar, its warning, its own entrance), so the bosses register
// `spawnBoss`; it returns the boss's object (an enemy in play), which then counts in the turn like
// any enemy. Without it a boss entry is spawned from its template like the others.
class TurnBossEntry : public engine::Service {
 public:
  explicit TurnBossEntry(engine::World&) {}

  using Spawn = std::function<engine::GameObject*(EnemyType type, glm::vec3 position)>;
  Spawn spawnBoss;

  static bool IsBoss(EnemyType type);
};

// An arena fight inside a section. When the hero walks into the sensor, the walls close, the
// camera holds (unless cameraFollow), and the turns of turnData are spawned one after another at
// the spawn points under posEnemyRoot, 2 s apart, each turn announced by the huge-wave warning.
// A turn is over when every enemy it brought, and every young those brought along, is gone
// (EnemyRoster; tested about once a second after its last spawn); the next follows 3 s later. After
// the last, the walls open and the gate shows. Once the level has ended (won or lost) the arena
// does nothing more.
class EnemyTurn : public engine::Behaviour {
 public:
  static constexpr float kSpawnInterval = 2.0f;
  static constexpr float kCheckInterval = 1.0f;
  static constexpr float kPauseBetweenTurns = 3.0f;

  engine::Ref<engine::GameObject> posEnemyRoot;
  std::vector<engine::Ref<engine::GameObject>> walls;
  engine::Ref<SectionController> sectionController;
  Datas::EnemyTurnsData turnData;
  engine::Ref<Enviroments::Gate> gate;
  bool cameraFollow = false;
  engine::Ref<ColliderSensor> sensor;
  int turnIndex = 0;
  int posIndex = 0;
  // The enemies the running turn spawned; emptied when a turn starts.
  std::vector<engine::Ref<engine::GameObject>> enemyInTurns;
  float timeStep = 0;
  bool canCheckFinishTurn = false;
  bool hasRun = false;
  // Clips of the sound book played as the walls slam shut and as they sink; empty for none.
  std::string sfxWallsClose;
  std::string sfxWallsOpen;
  static constexpr float kWallRiseSeconds = 0.25f;

  // Sensor entered: starts the fight once.
  void OnTrigger(engine::Collider& other);
  void StartTurn();
  // The next spawn point (from posIndex on, wrapping once) that allows `type`.
  std::optional<glm::vec3> FindSpawnPosition(EnemyType type);
  void EndFight();

  bool Finished() const { return finished_; }
  // Enemies of the running turn still in play, their young included.
  int EnemiesLeft() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine SpawnTurn(std::vector<EnemyType> types);
  engine::Routine PauseThenNext();
  engine::GameObject* SpawnEnemy(EnemyType type, glm::vec3 at);
  void Enlist(engine::GameObject& enemy);
  // Up: each wall grows from its foot; down: gone at once.
  void SetWalls(bool up);
  void PlaySfx(const std::string& clip);
  // The level was won or lost: stop for good.
  bool Halted();

  // The lives the running turn spawned (each a family in the level's EnemyRoster). A pooled
  // enemy reused elsewhere comes back as another life, so it never holds this turn open.
  std::vector<Enemy::EnemyRoster::LifeId> turnLives_;
  bool finished_ = false;
  bool halted_ = false;
};

}  // namespace Valdrin::Maps
