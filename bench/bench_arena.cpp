#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/HeadlessLevel.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "game/config/EnemyKinds.h"
#include "game/core/Extentions.h"
#include "game/enemy/EnemyBase.h"
#include "game/level/EnemyTurn.h"
#include "game/player/CharacterBase.h"
#include "game/wiring/GameApp.h"

namespace {

using Tessary::Utilities::Extentions;

// The fliers that join an arena's turns, one of each, in the air over its spawn points.
constexpr EnemyType kFliers[] = {EnemyType::enemyA4, EnemyType::enemyA5, EnemyType::enemyA7,
                                 EnemyType::enemyA8};

// The sample level's arena at its heaviest, headless: the committed script walks the hero into
// the arena of the last section and keeps it shooting there; once the first turn has spawned,
// every other enemy of every turn and one flier of each kind join it, all held in play (they
// ignore hits; any that leaves, a spider blowing up, comes back). A frame is the whole game's
// frame: behaviours, the arena, the physics step, animations and the draw list.
class ArenaFight {
 public:
  ArenaFight() {
    app_ = bench::StartHeadlessLevel(dataDir_, {0, 0});
    engine::World& w = app_->world();
    w.Get<engine::InputScriptPlayer>().Play(engine::InputScript::Load(
        Valdrin::RunOptions().assetsDir + "/../tests/scripts/sample-level.input"));
    // Into the arena (its first turn starts at frame 3034) and through the first turn's spawns.
    for (int i = 0; i < kSetUpFrames && !Arena(); ++i) app_->Frame(0);
    for (int i = 0; i < 300; ++i) app_->Frame(0);
    arena_ = Arena();
    if (!arena_) return;
    if (auto* hero = Valdrin::Player::Controller::CharacterBase::instance())
      hero->isImmortal = true;
    for (const auto& turn : arena_->turnData.enemyTurns)
      for (EnemyType type : turn.enemyTypes) ++wanted_[type];
    for (EnemyType type : kFliers) ++wanted_[type];
    TopUp();
  }
  ~ArenaFight() {
    app_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  bool Ready() const { return arena_ != nullptr; }
  void Frame() { app_->Frame(0); }
  int Alive() const {
    int n = 0;
    for (auto* e : app_->world().FindObjectsOfType<Valdrin::Enemy::EnemyBase>()) n += !e->IsDead();
    return n;
  }

  // Every enemy of every turn, and each flier, in play and unhurt by the hero's shots.
  void TopUp() {
    engine::World& w = app_->world();
    std::map<EnemyType, int> alive;
    for (auto* e : w.FindObjectsOfType<Valdrin::Enemy::EnemyBase>()) {
      e->Immortal(true);
      if (!e->IsDead()) ++alive[e->enemyType];
    }
    auto& spawn = w.Get<engine::SpawnService>();
    for (auto [type, count] : wanted_) {
      auto id = Valdrin::Datas::EnemyTemplateOf(type);
      bool flier = std::find(std::begin(kFliers), std::end(kFliers), type) != std::end(kFliers);
      for (int i = alive[type]; id && i < count; ++i) {
        auto at = arena_->FindSpawnPosition(flier ? EnemyType::enemyA1 : type);
        if (!at) continue;
        if (flier) at->y += 10;
        engine::GameObject* o = spawn.Spawn(Extentions::kSpawnPool, *id, *at);
        if (auto* e = o ? o->GetComponent<Valdrin::Enemy::EnemyBase>() : nullptr) e->Immortal(true);
      }
    }
  }

 private:
  static constexpr int kSetUpFrames = 4000;

  Valdrin::Maps::EnemyTurn* Arena() const {
    auto* arena = app_->world().FindObjectOfType<Valdrin::Maps::EnemyTurn>();
    return arena && arena->hasRun ? arena : nullptr;
  }

  std::filesystem::path dataDir_ = std::filesystem::temp_directory_path() / "valdrin-bench-arena";
  std::unique_ptr<Valdrin::GameApp> app_;
  Valdrin::Maps::EnemyTurn* arena_ = nullptr;
  std::map<EnemyType, int> wanted_;
};

void BM_ArenaHeaviestFrame(benchmark::State& state) {
  ArenaFight fight;
  if (!fight.Ready()) {
    state.SkipWithError("the script did not reach the arena");
    return;
  }
  bench::TimeHeldFight(state, fight);
  state.counters["enemies"] = fight.Alive();
}
BENCHMARK(BM_ArenaHeaviestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
