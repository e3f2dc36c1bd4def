#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/HeadlessLevel.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "game/core/Extentions.h"
#include "game/enemy/EnemyBase.h"
#include "game/enemy/boss/Boss.h"
#include "game/enemy/boss/KenNhen.h"
#include "game/enemy/boss/LegBoss.h"
#include "game/player/Bullet.h"
#include "game/player/CharacterBase.h"
#include "game/prefabs/BossTemplates.h"
#include "game/wiring/GameApp.h"

namespace {

using Tessary::Utilities::Extentions;

constexpr int kFanShots = 30;
// Every nest's whole brood at once.
constexpr int kSpiders = 9;

// The heaviest frame of the Spider King's fight, headless: the hero comes into the lair and
// fires at the boss while every attack's objects are alive at once: all its legs out, six
// volleys of the fan in flight, every nest hatching and nine spiders running. The boss and hero
// cannot die, so the fight holds. A frame is the whole game's frame.
class BossFight {
 public:
  BossFight() {
    app_ = bench::StartHeadlessLevel(dataDir_, {1, 4});
    // The route of tests/scripts/spider-boss.input: through the mini-boss's tunnel into the lair.
    app_->world().Get<engine::InputScriptPlayer>().Play(engine::InputScript::Parse(
        "200 axis Horizontal 1\n232 press Fire\n236 axis Horizontal 0\n1204 axis Horizontal 1\n"
        "1590 axis Horizontal 0\n1591 release Fire\n1594 press Fire\n",
        "bench"));
    // Past the tunnel, the lair's entry gate, the boss's wake-up and its entrance.
    for (int i = 0; i < 1900; ++i) app_->Frame(0);
    engine::World& w = app_->world();
    hero_ = Valdrin::Player::Controller::CharacterBase::instance();
    if (hero_) hero_->isImmortal = true;
    auto bosses = w.FindObjectsOfType<Valdrin::Enemy::Boss>();
    boss_ = bosses.empty() ? nullptr : bosses.front();
    if (boss_) {
      boss_->hp = 1 << 30;
      boss_->currentHp = boss_->hp;
    }
    TopUp();
  }
  ~BossFight() {
    app_.reset();
    std::filesystem::remove_all(dataDir_);
  }
  bool Ready() const { return hero_ && boss_; }

  // What is alive now, to show the frame measured has every attack out.
  void Count(benchmark::State& state) {
    engine::World& w = app_->world();
    int legs = 0, shots = 0, spiders = 0;
    for (auto& leg : boss_->legBosses) legs += leg->gameObject().activeInHierarchy();
    for (auto* b : w.FindObjectsOfType<Valdrin::Bullet>()) shots += b->Flying();
    for (auto* e : w.FindObjectsOfType<Valdrin::Enemy::EnemyBase>()) spiders += e != boss_;
    state.counters["legsOut"] = legs;
    state.counters["shotsFlying"] = shots;
    state.counters["spiders"] = spiders;
  }

  void Frame() { app_->Frame(0); }

  void TopUp() {
    if (!boss_) return;
    engine::World& w = app_->world();
    for (auto& leg : boss_->legBosses) leg->gameObject().SetActive(true);
    for (auto& nest : boss_->kenNhens)
      if (!nest->Hatching()) nest->OnActive(boss_->posKen->transform().Position());
    int spiders = 0;
    for (auto* e : w.FindObjectsOfType<Valdrin::Enemy::EnemyBase>()) spiders += e != boss_;
    for (int i = spiders; i < kSpiders; ++i) {
      auto& nest = boss_->kenNhens[static_cast<size_t>(i) % boss_->kenNhens.size()];
      w.Get<engine::SpawnService>().Spawn(Extentions::kSpawnPool,
                                          Valdrin::Prefabs::BossTemplates::kNestSpider,
                                          nest->transform().Position());
    }
    int flying = 0;
    for (auto* b : w.FindObjectsOfType<Valdrin::Bullet>())
      flying += b->Flying() && b->gameObject().name.rfind("bullet.bossVenom", 0) == 0;
    auto& spawn = w.Get<engine::SpawnService>();
    glm::vec3 muzzle = boss_->posSpwamBullet->transform().Position();
    const auto& aims = boss_->posSpwamBullet->transform().Children();
    for (int i = flying; i < kFanShots; ++i) {
      engine::GameObject* o =
          spawn.Spawn(Extentions::kSpawnPool, Valdrin::Prefabs::BossTemplates::kBossBullet, muzzle);
      if (auto* b = o ? o->GetComponent<Valdrin::Bullet>() : nullptr)
        b->InitBullet(1, aims[static_cast<size_t>(i) % aims.size()]->Position(), nullptr, 0, 0,
                      false);
    }
  }

 private:
  std::filesystem::path dataDir_ = std::filesystem::temp_directory_path() / "valdrin-bench-boss";
  std::unique_ptr<Valdrin::GameApp> app_;
  Valdrin::Player::Controller::CharacterBase* hero_ = nullptr;
  Valdrin::Enemy::Boss* boss_ = nullptr;
};

void BM_BossFrame(benchmark::State& state) {
  BossFight fight;
  if (!fight.Ready()) {
    state.SkipWithError("the boss level did not start");
    return;
  }
  bench::TimeHeldFight(state, fight);
  fight.Count(state);
}
BENCHMARK(BM_BossFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
