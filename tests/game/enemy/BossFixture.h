#pragma once

#include <string>
#include <vector>

#include "game/core/RunReport.h"
#include "game/core/ui/BossHpBar.h"
#include "game/enemy/boss/Boss.h"
#include "game/prefabs/BossTemplates.h"
#include "tests/game/enemy/GroundEnemyFixture.h"
#include "tests/game/level/TestHost.h"

namespace enemy_test {

// Stands in for the HUD's boss bar and records what the boss told it.
class FakeBossBar : public engine::Behaviour, public Tessary::UI::IBossHpBar {
 public:
  std::vector<std::string> calls;
  int lastHp = -1;
  void ActiveBossHpSlideBar(const std::string& name) override { calls.push_back("show " + name); }
  void UpdateBossHpSlideBar(int currentHp, int maxHp) override {
    lastHp = currentHp;
    calls.push_back("hp " + std::to_string(currentHp) + "/" + std::to_string(maxHp));
  }
  void DeactiveBossHpSlideBar() override { calls.push_back("hide"); }
};

// The enemy test map with the boss templates, a level host and a boss bar. The Spider King
// stands at x = 10 (its legs and nests reach the floor to its left, down to x = -28).
class BossTest : public GroundEnemyTest {
 protected:
  static constexpr float kKingX = 10;

  BossTest() {
    Valdrin::Prefabs::BossTemplates::Register(world);
    host = Valdrin::Maps::Testing::MakeHost(world);
    bar = world.CreateObject("HUD")->AddComponent<FakeBossBar>();
    world.Get<Tessary::UI::BossHpBarSlot>().Set(bar);
  }

  Valdrin::Enemy::Boss* King() {
    return SpawnEnemy<Valdrin::Enemy::Boss>(Valdrin::Prefabs::BossTemplates::kSpiderKing,
                                            {kKingX, 0});
  }
  // The king after its entrance, resting for ever unless the test starts an attack itself.
  Valdrin::Enemy::Boss* IdleKing() {
    auto* king = King();
    king->coolDown = 1000;
    Seconds(3);
    return king;
  }
  int Wins() const {
    int n = 0;
    for (GameState s : host->states) n += s == GameState::win;
    return n;
  }
  int Warnings() const {
    int n = 0;
    for (auto& w : host->windows) n += w == "PopupWarning bossWarning";
    return n;
  }
  template <class T>
  int Active() {
    return static_cast<int>(world.FindObjectsOfType<T>().size());
  }

  Valdrin::Maps::Testing::TestHost* host = nullptr;
  FakeBossBar* bar = nullptr;
};

}  // namespace enemy_test
