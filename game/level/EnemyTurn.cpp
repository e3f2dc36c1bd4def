/*
 * Runs an arena fight as a chain of turns. The sensor's callback enters OnTrigger, which closes
 * the walls and calls StartTurn; SpawnTurn then brings the enemies in over time and sets
 * canCheckFinishTurn, Update polls until none are left, and PauseThenNext leads to the next turn
 * or to EndFight. SpawnTurn and Update share turnLives_, the lives that decide when a turn is
 * over. Halted cuts the chain once the level has ended and is asked again after the timed waits.
 */
#include "game/level/EnemyTurn.h"

#include <algorithm>

#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/config/EnumNames.h"
#include "game/core/AudioManager.h"
#include "game/core/Extentions.h"
#include "game/core/RunReport.h"
#include "game/data/DataManager.h"
#include "game/enemy/EnemyBase.h"
#include "game/level/LevelHost.h"

namespace Valdrin::Maps {

// A point with an empty list allows nothing, so FindSpawnPosition passes it over.
bool EnemyTurnPos::Allows(EnemyType type) const {
  return std::find(enemyTypes.begin(), enemyTypes.end(), type) != enemyTypes.end();
}

bool TurnBossEntry::IsBoss(EnemyType type) {
  switch (type) {
    case EnemyType::boss2:
    case EnemyType::boss3:
    case EnemyType::miniBoss2:
    case EnemyType::miniBoss3:
      return true;
    default:
      return false;
  }
}

void EnemyTurn::Awake() {
  if (!sensor) sensor = GetComponentInChildren<ColliderSensor>(true);
  if (!sectionController) sectionController = GetComponentInParent<SectionController>();
}

void EnemyTurn::Start() {
  if (gate) gate->gameObject().SetActive(false);
  if (sensor) sensor->Init([this](engine::Collider& other) { OnTrigger(other); });
  SetWalls(false);
}

void EnemyTurn::SetWalls(bool up) {
  auto& tweens = world().Get<engine::Tweens>();
  for (auto& wall : walls) {
    if (!wall) continue;
    wall->SetActive(up);
    if (!up) continue;
    // Flattened first so that the tween has a height to grow from. The wall ends at scale 1 on all
    // axes, whatever it had before; OutBack overshoots slightly and then settles.
    wall->transform().SetLocalScale({1, 0, 1});
    tweens.Scale(wall->transform(), 1.0f, kWallRiseSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetLink(*wall);
  }
}

void EnemyTurn::PlaySfx(const std::string& clip) {
  if (clip.empty()) return;
  if (auto* audio = Tessary::Audio::AudioManager::Existing()) audio->PlayEffect(clip);
}

// Latches: after the first true answer the host is not asked again. Without a host the level
// counts as still running.
bool EnemyTurn::Halted() {
  if (halted_) return true;
  ILevelHost* host = CurrentLevelHost(world());
  if (!host || !host->LevelEnded()) return false;
  // The end of a level empties the pool, which would make the turn look cleared and bring the
  // next one on behind the end menu.
  halted_ = true;
  canCheckFinishTurn = false;
  StopAllRoutines();
  return true;
}

void EnemyTurn::OnTrigger(engine::Collider& /*other*/) {
  if (hasRun || Halted()) return;
  // Set before the walls and the first turn, so a second touch of the sensor cannot start another
  // fight.
  hasRun = true;
  if (sectionController) {
    sectionController->StopDetectWallSide = true;
    if (sectionController->Composer)
      sectionController->Composer->deadZoneWidth = cameraFollow ? 0.0f : 2.0f;
  }
  SetWalls(true);
  PlaySfx(sfxWallsClose);
  StartTurn();
}

void EnemyTurn::StartTurn() {
  // PauseThenNext tests the same bound, so this matters for an arena with no turns: it is won at
  // once and the walls just raised go down again.
  if (turnIndex >= static_cast<int>(turnData.enemyTurns.size())) {
    EndFight();
    return;
  }
  world().log().Info("{}: turn {} of {} starts at frame {}", gameObject().name, turnIndex + 1,
                     turnData.enemyTurns.size(), world().time().FrameCount());
  if (ILevelHost* host = CurrentLevelHost(world())) host->ShowWarning(WarningType::hugeWaveWarning);
  enemyInTurns.clear();
  turnLives_.clear();
  timeStep = 0;
  StartRoutine(SpawnTurn(turnData.enemyTurns[static_cast<size_t>(turnIndex)].enemyTypes));
  // From here on turnIndex names the next turn, which is what PauseThenNext compares. With two
  // turns it is 1 while the first runs and 2 during the second, so EndFight follows.
  ++turnIndex;
}

// Takes the list by value because the routine outlives the call that started it. Three types
// appear at about 0, 2 and 4 s, and the wait after the last one holds the finish test back until
// just past 6 s.
engine::Routine EnemyTurn::SpawnTurn(std::vector<EnemyType> types) {
  for (EnemyType type : types) {
    if (auto at = FindSpawnPosition(type)) {
      if (engine::GameObject* enemy = SpawnEnemy(type, *at)) Enlist(*enemy);
    } else {
      // The section checker refuses such arenas; a hand-built one must not wait for ever.
      world().log().Warning("{}: no spawn point allows enemy type {}; the turn goes on without it",
                            gameObject().name, EnumName(type));
    }
    co_await engine::Wait{kSpawnInterval};
    if (Halted()) co_return;
  }
  co_await engine::NextFrame{};
  canCheckFinishTurn = true;
}

// posIndex is kept between calls and turns, so the points take turns. With four points that all
// allow the type and posIndex at 2, successive calls give points 2, 3, 0 and 1.
std::optional<glm::vec3> EnemyTurn::FindSpawnPosition(EnemyType type) {
  if (!posEnemyRoot) return std::nullopt;
  const auto& children = posEnemyRoot->transform().Children();
  int count = static_cast<int>(children.size());
  if (posIndex >= count) posIndex = 0;
  // From posIndex to the end, then from the first child: each point is looked at once.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = pass == 0 ? posIndex : 0; i < count; ++i) {
      auto* point = children[static_cast<size_t>(i)]->gameObject().GetComponent<EnemyTurnPos>();
      if (!point || !point->Allows(type)) continue;
      posIndex = i + 1;
      return children[static_cast<size_t>(i)]->Position();
    }
  }
  return std::nullopt;
}

engine::GameObject* EnemyTurn::SpawnEnemy(EnemyType type, glm::vec3 at) {
  auto& boss = world().Get<TurnBossEntry>();
  if (TurnBossEntry::IsBoss(type) && boss.spawnBoss) return boss.spawnBoss(type, at);
  auto* data = world().FindObjectOfType<Tessary::Data::DataManager>();
  std::string id = data ? data->GetEnemyTemplate(type) : std::string();
  if (id.empty()) return nullptr;
  return world().Get<engine::SpawnService>().Spawn(Tessary::Utilities::Extentions::kSpawnPool, id,
                                                   at);
}

void EnemyTurn::Enlist(engine::GameObject& enemy) {
  auto* e = enemy.GetComponent<Enemy::EnemyBase>();
  // Already gone (or not an enemy): nothing to wait for.
  if (!e || e->LifeId() == 0) return;
  enemyInTurns.emplace_back(&enemy);
  turnLives_.push_back(e->LifeId());
}

int EnemyTurn::EnemiesLeft() const {
  const auto& roster = world().Get<Enemy::EnemyRoster>();
  int left = 0;
  for (auto life : turnLives_) left += roster.AliveInFamily(life);
  return left;
}

void EnemyTurn::Update() {
  if (!canCheckFinishTurn || Halted()) return;
  timeStep += world().time().DeltaTime();
  if (timeStep < kCheckInterval) return;
  timeStep = 0;
  if (EnemiesLeft() > 0) return;
  // Cleared before the pause, so Update cannot count this turn twice or start a second pause;
  // SpawnTurn sets it again.
  canCheckFinishTurn = false;
  ReportOf(world()).Add("arenaTurnsCleared");
  StartRoutine(PauseThenNext());
}

engine::Routine EnemyTurn::PauseThenNext() {
  co_await engine::Wait{kPauseBetweenTurns};
  if (Halted()) co_return;
  if (turnIndex < static_cast<int>(turnData.enemyTurns.size()))
    StartTurn();
  else
    EndFight();
}

void EnemyTurn::EndFight() {
  if (finished_) return;
  finished_ = true;
  if (sectionController) {
    sectionController->StopDetectWallSide = false;
    if (sectionController->Composer) sectionController->Composer->deadZoneWidth = 0;
  }
  SetWalls(false);
  PlaySfx(sfxWallsOpen);
  if (gate) gate->gameObject().SetActive(true);
  ReportOf(world()).Add("arenasCleared");
  world().log().Info("{}: the arena is won at frame {}", gameObject().name,
                     world().time().FrameCount());
}

}  // namespace Valdrin::Maps
