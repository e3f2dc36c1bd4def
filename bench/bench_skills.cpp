#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/config/Layers.h"
#include "game/core/IGetHit.h"
#include "game/player/CharacterSergeantSteel.h"
#include "game/player/FireArea.h"
#include "game/player/ShipSkill.h"
#include "game/prefabs/CombatTemplates.h"
#include "game/prefabs/SkillTemplates.h"

namespace {

constexpr int kEnemies = 60;

// An enemy that takes every hit and never falls, so each frame meets all 60.
class Target : public engine::Behaviour, public Valdrin::IGetHit {
 public:
  int taken = 0;
  void GetHit(int damage, const std::vector<EffectAttack>*, const std::string&) override {
    taken += damage;
  }
};

// A headless World with a camera and 60 enemies spread over its view (two rows, 1.2 apart), the
// skills' templates and the projectile layers as in a level.
struct Arena {
  Arena() {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
    Valdrin::Prefabs::CombatTemplates::SetUpCombatLayers(world.Get<engine::Physics>());
    Valdrin::Prefabs::SkillTemplates::Register(world);
    engine::GameObject* camera = world.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0, 9, 0});
    camera->AddComponent<engine::Camera>()->orthographicSize = 18;
    for (int i = 0; i < kEnemies; ++i) {
      engine::GameObject* o = world.CreateObject("Enemy");
      o->layer = Valdrin::Layers::Enemy;
      o->transform().SetPosition({-30 + (i % 30) * 2.0f, 2 + (i / 30) * 5.0f, 0});
      o->AddComponent<engine::BoxCollider>()->size = {1.6f, 4};
      targets.push_back(o->AddComponent<Target>());
    }
  }
  engine::World world;
  std::vector<Target*> targets;
};

// Sergeant Steel's ship crossing the view over and over: each frame moves the ship, steps the
// physics with its trigger over the 60 enemies and blasts those that enter it.
void BM_ShipSweepOver60Enemies(benchmark::State& state) {
  Arena arena;
  engine::GameObject* hero = arena.world.CreateObject("Hero", nullptr, false);
  Valdrin::Prefabs::SkillTemplates::AddHeroController(*hero, CharacterType::SergeantSteel);
  auto* steel = hero->GetComponent<Valdrin::Player::Controller::CharacterSergeantSteel>();
  hero->SetActive(true);
  Valdrin::Player::Controller::ShipSkill* ship = steel->shipSkill.Get();
  ship->fxExplosion.clear();
  for (auto _ : state) {
    if (!ship->gameObject().activeSelf()) ship->gameObject().SetActive(true);
    arena.world.Tick();
  }
  int hits = 0;
  for (Target* t : arena.targets) hits += t->taken > 0;
  state.counters["enemiesHit"] = hits;
}
BENCHMARK(BM_ShipSweepOver60Enemies)->Unit(benchmark::kMicrosecond);

// A fire area covering all 60 enemies; with cooldown 0 it burns them every frame (the worst case;
// the game's fires burn every 0.3 s).
void BM_FireAreaOver60Enemies(benchmark::State& state) {
  Arena arena;
  engine::GameObject* fire = arena.world.CreateObject("Fire");
  fire->transform().SetPosition({0, 4, 0});
  auto* area = fire->AddComponent<Valdrin::Player::FireArea>();
  area->includeLayers = engine::LayerBit(Valdrin::Layers::Enemy);
  area->width = 32;
  area->height = 8;
  area->cooldown = static_cast<float>(state.range(0)) / 1000.0f;
  for (auto _ : state) arena.world.Tick();
  state.counters["hitsPerFrame"] =
      benchmark::Counter(static_cast<double>(arena.targets[0]->taken) / area->damage,
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FireAreaOver60Enemies)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
