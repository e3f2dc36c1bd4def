/*
 * Plays a whole fight with the real parts: the hero's gun, a pooled enemy from the game's
 * templates and the run report that collects the outcome. Holding fire leads to a lock, the lock
 * to shots, and the shots to a death that releases the lock and is counted once.
 */
#include <gtest/gtest.h>

#include "game/core/RunReport.h"
#include "game/enemy/EnemyBase.h"
#include "game/player/GunBase.h"
#include "game/prefabs/EnemyTemplates.h"
#include "tests/game/player/CombatFixture.h"

namespace hero_test {
namespace {

// The hero's guns against the game's own enemies (their templates, layers and hit interface).
class FightTest : public CombatTest {
 protected:
  // The base constructor has already registered the combat templates, so guns and enemies are both
  // ready here.
  FightTest() { Valdrin::Prefabs::EnemyTemplates::Register(world); }
  Valdrin::Enemy::EnemyBase* SpawnEnemy(const std::string& id, glm::vec2 feet) {
    engine::GameObject* o = Pool().Spawn(Tessary::Utilities::Extentions::kSpawnPool, id, {feet, 0});
    return o ? o->GetComponent<Valdrin::Enemy::EnemyBase>() : nullptr;
  }
};

TEST_F(FightTest, HeldFireLocksOntoAnEnemyAheadKillsItAndTheKillIsReported) {
  Valdrin::Datas::CharacterSo record;
  record.gunDefault = GunType::AssaultRifle;
  record.baseDamage = 10;
  SpawnStanding(0, record);
  auto* enemy = SpawnEnemy("enemy.thornBeetle", {30, 0.2f});
  ASSERT_NE(enemy, nullptr);
  world.Get<engine::Input>().SetButton(Valdrin::Controls::kFire, true);
  Frames(2);
  Valdrin::Guns::GunBase* gun = hero->CurrentGun.Get();
  ASSERT_TRUE(gun->HasValidTarget());
  // Allows 15 seconds of held fire.
  int frames = FramesUntil([&] { return enemy->IsDead(); }, 900);
  ASSERT_GT(frames, 0) << "the enemy still has " << enemy->currentHp;
  // Dropped the moment it died, though its death still plays.
  Frames(1);
  EXPECT_FALSE(gun->HasValidTarget());
  auto& report = Valdrin::ReportOf(world);
  EXPECT_GT(report.Number("shotsFired"), 0);
  // A lower bound, because the last bullet may carry more damage than the enemy had left.
  EXPECT_GE(report.Number("damageDealt"), enemy->hp);
  EXPECT_EQ(report.NumberIn("enemiesKilled", Valdrin::EnumName(enemy->enemyType)), 1);
}

}  // namespace
}  // namespace hero_test
