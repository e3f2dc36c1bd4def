#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>

#include "bench/HeadlessLevel.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "game/core/Extentions.h"
#include "game/core/IDamageNumber.h"
#include "game/enemy/DamageText.h"
#include "game/enemy/EnemyBase.h"
#include "game/player/Bullet.h"
#include "game/player/CharacterBase.h"
#include "game/wiring/GameApp.h"

namespace {

using Tessary::Utilities::Extentions;

constexpr int kEnemies = 60;
constexpr int kProjectiles = 200;
constexpr int kNumbers = 30;
// Every kind of ground enemy, spread over the open floor of the first section (section x).
constexpr std::array<const char*, 5> kKinds{"enemy.thornBeetle", "enemy.bruteOgre",
                                            "enemy.spitterPod", "enemy.emberImp",
                                            "enemy.blastSpider"};

// A fight in the sample level's first section, headless: the hero stands firing at 60 awake ground
// enemies of every kind (held in play: they ignore hits, and fallen ones are replaced) while 200
// projectiles fly and 30 damage numbers float. A frame is the whole game's frame: every behaviour,
// the physics step with the projectiles' contacts, animations and the draw list.
class Fight {
 public:
  Fight() {
    app_ = bench::StartHeadlessLevel(dataDir_, {0, 0});
    app_->world().Get<engine::InputScriptPlayer>().Play(
        engine::InputScript::Parse("300 press Fire\n", "bench"));
    // Past the level's start-up and the walk out of the start gate.
    for (int i = 0; i < 320; ++i) app_->Frame(0);
    hero_ = Valdrin::Player::Controller::CharacterBase::instance();
    hero_->isImmortal = true;
    TopUp();
  }
  ~Fight() {
    app_.reset();
    std::filesystem::remove_all(dataDir_);
  }

  void Frame() { app_->Frame(0); }

  // Brings the fight back to its full numbers.
  void TopUp() {
    engine::World& w = app_->world();
    auto& spawn = w.Get<engine::SpawnService>();
    glm::vec3 feet = hero_->transform().Position() - glm::vec3(0, 4, 0);
    int enemies = 0;
    for (auto* e : w.FindObjectsOfType<Valdrin::Enemy::EnemyBase>()) enemies += !e->IsDead();
    for (int i = enemies; i < kEnemies; ++i) {
      // 20 to 55 tiles right of the hero: past the start, short of the tall block's far side.
      float x = feet.x + 12 + static_cast<float>((next_++ * 7) % 150);
      engine::GameObject* o =
          spawn.Spawn(Extentions::kSpawnPool, kKinds[next_ % kKinds.size()], {x, feet.y, 0});
      if (auto* e = o ? o->GetComponent<Valdrin::Enemy::EnemyBase>() : nullptr) e->Immortal(true);
    }
    int flying = 0;
    for (auto* b : w.FindObjectsOfType<Valdrin::Bullet>()) flying += b->Flying();
    for (int i = flying; i < kProjectiles; ++i) {
      // Across the sky above the fight, so they fly their whole life.
      float y = feet.y + 14 + static_cast<float>(i % 20);
      glm::vec3 from{feet.x - 30 + static_cast<float>(i % 40), y, 0};
      engine::GameObject* o =
          spawn.Spawn(Extentions::kSpawnPool, i % 2 ? "bullet.enemy" : "bullet.miniGun", from);
      if (auto* b = o ? o->GetComponent<Valdrin::Bullet>() : nullptr)
        b->InitBullet(5, from + glm::vec3(50, 0, 0), nullptr, 0, 0, false);
    }
    int numbers = static_cast<int>(w.FindObjectsOfType<Valdrin::DamageText>().size());
    for (int i = numbers; i < kNumbers; ++i)
      if (engine::GameObject* t = Extentions::SpawnText(feet + glm::vec3(20 + i, 4, 0)))
        t->GetComponent<Valdrin::IDamageNumber>()->ShowDamage(10 + i, false);
  }

 private:
  std::filesystem::path dataDir_ = std::filesystem::temp_directory_path() / "valdrin-bench-fight";
  std::unique_ptr<Valdrin::GameApp> app_;
  Valdrin::Player::Controller::CharacterBase* hero_ = nullptr;
  int next_ = 0;
};

void BM_FightFrame(benchmark::State& state) {
  Fight fight;
  bench::TimeHeldFight(state, fight);
}
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
