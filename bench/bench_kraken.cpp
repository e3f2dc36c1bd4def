/*
 * Measures one frame of the kraken fight at full load by keeping the fight from ever running down.
 * The setup registers the templates, builds the ground and a hero, spawns the boss from the pool
 * and lets it rise before fire is held down. A top-up step then revives tentacles and spawns
 * barrels and logs from the boss's own templates and positions. It runs once before a short
 * warm-up and again, with the clock paused, before each measured tick. The closing counters show
 * whether the load was really there.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "game/config/ContentLoader.h"
#include "game/config/Layers.h"
#include "game/core/Controls.h"
#include "game/core/Extentions.h"
#include "game/core/RunReport.h"
#include "game/enemy/Barrel.h"
#include "game/enemy/WoodFalling.h"
#include "game/enemy/kraken/BossKraken.h"
#include "game/enemy/kraken/Tentacle.h"
#include "game/player/CharacterBase.h"
#include "game/prefabs/CombatTemplates.h"
#include "game/prefabs/EnemyTemplates.h"
#include "game/prefabs/HeroTemplates.h"
#include "game/prefabs/KrakenTemplates.h"

namespace {

using Valdrin::Prefabs::KrakenTemplates;

// Counts the objects found whose own flag and whose parents' flags are all active, so a copy that
// has been switched off does not count as part of the load.
template <class T>
int ActiveCount(engine::World& world) {
  int n = 0;
  for (T* t : world.FindObjectsOfType<T>()) n += t->gameObject().activeInHierarchy();
  return n;
}

// The kraken's heaviest frame: all four tentacles out, both barrels rolling and all six logs
// falling at once, and the hero holding fire at the kraken's eye, in one headless frame (logic,
// physics, draw list). Whatever ends is put out again, so every frame measured is that one.
void BM_KrakenFrame(benchmark::State& state) {
  engine::World world;
  world.time().deterministic = true;
  world.log().SetConsoleOutput(false);
  // The templates must be registered before the pool is asked for the kraken, its barrels or its
  // logs by name.
  Valdrin::Prefabs::CombatTemplates::Register(
      world, Valdrin::Content::LoadContent(VALDRIN_ASSETS_DIR).content);
  Valdrin::Prefabs::EnemyTemplates::Register(world);
  KrakenTemplates::Register(world);
  engine::GameObject* ground = world.CreateObject("Ground");
  ground->layer = Valdrin::Layers::Ground;
  ground->transform().SetPosition({0, -1, 0});
  // Two units high and centred at y = -1, so the top of the floor lies at y = 0, the height the
  // kraken is spawned at.
  ground->AddComponent<engine::BoxCollider>()->size = {400, 2};

  // Created inactive, so the hero is fully built before `SetActive(true)` wakes it.
  engine::GameObject* heroRoot = world.CreateObject("Hero", nullptr, false);
  // Where the player stands: in reach of the eye.
  heroRoot->transform().SetPosition({-12, 4, 0});
  Valdrin::Datas::CharacterSo record;
  // Its attacks land on the hero, who must live through all of them.
  record.baseHp = 1 << 28;
  record.gunDefault = GunType::AssaultRifle;
  Valdrin::Prefabs::HeroTemplates::Build(*heroRoot, record, "hero.nova");
  heroRoot->SetActive(true);
  auto* hero = heroRoot->GetComponent<Valdrin::Player::Controller::CharacterBase>();

  auto& pool = world.Get<engine::SpawnService>();
  auto* kraken =
      pool.Spawn(Tessary::Utilities::Extentions::kSpawnPool, KrakenTemplates::kKraken, {10, 0, 0})
          ->GetComponent<Valdrin::Enemy::BossKraken>();
  // Both values are set so the boss stays at full health; 1 << 30 is about a thousand million and
  // still fits a 32-bit int.
  kraken->hp = kraken->currentHp = 1 << 30;
  world.RunFrames(4 * 60);  // under water, then the rise
  // Set once and never released here, so the hero fires through the warm-up and the measured
  // frames alike.
  world.Get<engine::Input>().SetButton(Valdrin::Controls::kFire, true);
  auto topUp = [&] {
    for (auto& tentacle : kraken->tentacles)
      if (tentacle && !tentacle->gameObject().activeSelf()) tentacle->gameObject().SetActive(true);
    // Barrels come back as a pair: with one still rolling, both sides spawn and three roll for a
    // while.
    if (ActiveCount<Valdrin::Enemy::Barrel>(world) < 2) {
      pool.Spawn(Tessary::Utilities::Extentions::kSpawnPool, kraken->barrelLeftTemplate,
                 kraken->barrelLeftPos->transform().Position());
      pool.Spawn(Tessary::Utilities::Extentions::kSpawnPool, kraken->barrelRightTemplate,
                 kraken->barrelRightPos->transform().Position());
    }
    // The count is taken afresh for each point and the refill stops at one log per point. With six
    // points and four logs still falling, the first two points spawn one each, wherever the
    // missing logs had been.
    for (auto& point : kraken->posSpwamBullet)
      if (ActiveCount<Valdrin::Enemy::WoodFalling>(world) <
          static_cast<int>(kraken->posSpwamBullet.size()))
        pool.Spawn(Tessary::Utilities::Extentions::kSpawnPool, kraken->bulletTemplate,
                   point->transform().Position());
  };
  topUp();
  world.RunFrames(30);
  // Read after the warm-up, so only shots from the measured frames enter the average.
  double shotsBefore = Valdrin::ReportOf(world).Number("shotsFired");
  for (auto _ : state) {
    // The top-up searches the world several times, which is no part of a game frame, so the clock
    // stops for it.
    state.PauseTiming();
    topUp();
    state.ResumeTiming();
    world.Tick();
  }
  // A check on the load: 200 shots in 1000 frames give 0.2, while 0 would mean the hero never
  // fired.
  state.counters["shotsPerFrame"] = (Valdrin::ReportOf(world).Number("shotsFired") - shotsBefore) /
                                    static_cast<double>(state.iterations());
  state.counters["heroAlive"] = hero->Alive();
  // These three are counted after the last tick with no top-up in between, so they can be a little
  // below the full set.
  state.counters["tentacles"] = ActiveCount<Valdrin::Enemy::Tentacle>(world);
  state.counters["barrels"] = ActiveCount<Valdrin::Enemy::Barrel>(world);
  state.counters["logs"] = ActiveCount<Valdrin::Enemy::WoodFalling>(world);
}
BENCHMARK(BM_KrakenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
