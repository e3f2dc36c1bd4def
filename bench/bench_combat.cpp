#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/config/ContentLoader.h"
#include "game/config/Layers.h"
#include "game/core/Extentions.h"
#include "game/core/IDamageNumber.h"
#include "game/core/IGetHit.h"
#include "game/enemy/EnemyBase.h"
#include "game/player/Bullet.h"
#include "game/player/CharacterBase.h"
#include "game/player/GunBase.h"
#include "game/prefabs/CombatTemplates.h"
#include "game/prefabs/EnemyTemplates.h"
#include "game/prefabs/HeroTemplates.h"

namespace {

// Something to shoot at: an enemy-layer box that takes hits and never dies.
class Target : public engine::Behaviour, public Valdrin::IGetHit {
 public:
  void GetHit(int, const std::vector<EffectAttack>*, const std::string&) override { ++hits; }
  int hits = 0;
};

struct CombatWorld {
  CombatWorld() {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
    Valdrin::Prefabs::CombatTemplates::Register(
        world, Valdrin::Content::LoadContent(VALDRIN_ASSETS_DIR).content);
    engine::GameObject* ground = world.CreateObject("Ground");
    ground->layer = Valdrin::Layers::Ground;
    ground->transform().SetPosition({0, -1, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {4000, 2};
  }
  void Enemy(glm::vec2 centre) {
    engine::GameObject* o = world.CreateObject("Enemy");
    o->layer = Valdrin::Layers::Enemy;
    o->transform().SetPosition({centre, 0});
    o->AddComponent<engine::BoxCollider>()->size = {3, 5};
    o->AddComponent<Target>();
  }
  Valdrin::Player::Controller::CharacterBase* Hero() {
    engine::GameObject* root = world.CreateObject("Hero", nullptr, false);
    root->transform().SetPosition({0, 4, 0});
    Valdrin::Datas::CharacterSo record;
    record.baseHp = 100;
    record.gunDefault = GunType::AssaultRifle;
    Valdrin::Prefabs::HeroTemplates::Build(*root, record, "hero.nova");
    root->SetActive(true);
    world.RunFrames(3);
    return root->GetComponent<Valdrin::Player::Controller::CharacterBase>();
  }
  engine::World world;
};

// One gun's target search (box query and nearest scan, no lock held) among 500 enemies: spread
// along a level (range 0: a few dozen in the box) or all of them in the box ahead (range 1).
void BM_GunTargetSearch500(benchmark::State& state) {
  CombatWorld c;
  auto* hero = c.Hero();
  bool crowded = state.range(0) == 1;
  for (int i = 0; i < 500; ++i) {
    float x = crowded ? 2 + (i % 50) * 0.6f : -1500 + i * 6.0f;
    float y = crowded ? 1 + (i / 50) * 1.5f : 2 + (i % 7) * 3.0f;
    c.Enemy({x, y});
  }
  c.world.RunFrames(1);
  Valdrin::Guns::GunBase* gun = hero->CurrentGun.Get();
  for (auto _ : state) {
    gun->currentTarget.Reset();
    benchmark::DoNotOptimize(gun->LockTarget(false));
  }
}
BENCHMARK(BM_GunTargetSearch500)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One headless frame (logic, physics, draw list) with 200 projectiles in flight through a row of
// 60 enemies; spent ones are fired again from the pool, as a fight keeps doing.
void BM_Projectiles200(benchmark::State& state) {
  CombatWorld c;
  for (int i = 0; i < 60; ++i) c.Enemy({40 + (i % 20) * 8.0f, 2 + (i / 20) * 6.0f});
  auto& pool = c.world.Get<engine::SpawnService>();
  std::vector<engine::Ref<Valdrin::Bullet>> shots;
  int n = 0;
  auto topUp = [&] {
    int flying = 0;
    for (auto& s : shots) flying += s && s->Flying();
    for (; flying < 200; ++flying, ++n) {
      float y = 1 + (n % 23) * 0.9f;
      engine::GameObject* o = pool.Spawn(Tessary::Utilities::Extentions::kSpawnPool,
                                         "bullet.assaultRifle", {-20, y, 0});
      auto* b = o->GetComponent<Valdrin::Bullet>();
      b->InitBullet(5, {300, y, 0}, nullptr, 0, 0, false);
      shots.push_back(b);
    }
    std::erase_if(shots, [](auto& s) { return !s || !s->Flying(); });
  };
  topUp();
  c.world.RunFrames(60);
  for (auto _ : state) {
    topUp();
    c.world.Tick();
  }
}
BENCHMARK(BM_Projectiles200)->Unit(benchmark::kMicrosecond);

// The fight frame: 60 of the game's enemies awake around the hero (walking, turning, attacking),
// 200 projectiles in flight through them and 30 damage numbers floating, all in one headless
// frame (logic, physics, draw list).
void BM_FightFrame(benchmark::State& state) {
  CombatWorld c;
  Valdrin::Prefabs::EnemyTemplates::Register(c.world);
  auto* hero = c.Hero();
  hero->isImmortal = true;
  auto& pool = c.world.Get<engine::SpawnService>();
  std::vector<std::string> kinds{"enemy.thornBeetle", "enemy.bruteOgre", "enemy.spitterPod"};
  for (int i = 0; i < 60; ++i) {
    engine::GameObject* o = pool.Spawn(Tessary::Utilities::Extentions::kSpawnPool,
                                       kinds[i % kinds.size()], {-90 + i * 3.0f, 0.2f, 0});
    if (auto* e = o ? o->GetComponent<Valdrin::Enemy::EnemyBase>() : nullptr)
      e->hp = e->currentHp = 1 << 30;
  }
  std::vector<engine::Ref<Valdrin::Bullet>> shots;
  std::vector<engine::Ref<engine::GameObject>> numbers;
  int n = 0;
  auto topUp = [&] {
    std::erase_if(shots, [](auto& s) { return !s || !s->Flying(); });
    while (shots.size() < static_cast<size_t>(state.range(0))) {
      float y = 1 + (n % 11) * 0.8f;
      bool left = ++n % 2;
      engine::GameObject* o = pool.Spawn(Tessary::Utilities::Extentions::kSpawnPool,
                                         "bullet.assaultRifle", {left ? -100.0f : 100.0f, y, 0});
      auto* b = o->GetComponent<Valdrin::Bullet>();
      b->InitBullet(1, {left ? 300.0f : -300.0f, y, 0}, nullptr, 0, 0, false);
      shots.push_back(b);
    }
    std::erase_if(numbers, [](auto& t) { return !t || !t->activeInHierarchy(); });
    while (numbers.size() < 30) {
      engine::GameObject* t =
          Tessary::Utilities::Extentions::SpawnText({-60 + (n++ % 40) * 3.0f, 8, 0});
      if (!t) break;
      if (auto* number = t->GetComponent<Valdrin::IDamageNumber>())
        number->ShowDamage(n % 97, false);
      numbers.push_back(t);
    }
  };
  topUp();
  c.world.RunFrames(60);
  for (auto _ : state) {
    topUp();
    c.world.Tick();
  }
  state.counters["projectiles"] = static_cast<double>(shots.size());
  state.counters["numbers"] = static_cast<double>(numbers.size());
}
// Arg: projectiles in flight (200 as the goal asks; 0 to see the enemies' and numbers' share).
BENCHMARK(BM_FightFrame)->Arg(200)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
