/*
 * Takes one pooled enemy of 30 hit points and speed 6 through hits, knock-back, freezing and
 * reuse. Time passes only when a test runs frames, so calls made in a row fall in the same step.
 * Several tests first run 61 frames, just over a second, so that the entrance is over before
 * positions are compared. As the pool hands the same copy out again, the reuse checks compare
 * pointers first and then look for anything left from the earlier life.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/core/RunReport.h"
#include "game/player/BoosterValues.h"
#include "tests/game/enemy/EnemyFixture.h"

namespace enemy_test {
namespace {

TEST_F(EnemyTest, ALethalHitDiesOnceAndReturnsToThePoolEvenWhenASecondHitLandsInTheSameStep) {
  EnemyBase* enemy = Spawn({4, 2, 0});
  world.RunFrames(2);
  ASSERT_EQ(Spawned(), 1);

  // The first hit takes all 30 points and sends the enemy back to the pool at once. The second
  // lands on that inactive copy and must not post a death, count a kill or return it again.
  enemy->GetHit(30, nullptr, "");
  enemy->GetHit(30, nullptr, "");
  EXPECT_EQ(enemy->currentHp, 0) << "exactly 0, not below";
  EXPECT_EQ(Spawned(), 0);
  EXPECT_EQ(Idle(), 1) << "back in the pool once";
  ASSERT_EQ(deaths->positions.size(), 1u);
  EXPECT_FLOAT_EQ(deaths->positions[0].x, 4);
  EXPECT_EQ(Valdrin::ReportOf(world).NumberIn("enemiesKilled", "enemyA1"), 1);

  // The pool hands the same copy out again, alive and whole.
  EnemyBase* again = Spawn();
  EXPECT_EQ(again, enemy);
  EXPECT_EQ(again->currentHp, 30);
  again->GetHit(10, nullptr, "");
  EXPECT_EQ(again->currentHp, 20);
  EXPECT_EQ(deaths->positions.size(), 1u);
}

TEST_F(EnemyTest, AnImmortalEnemyIgnoresHits) {
  EnemyBase* enemy = Spawn();
  world.RunFrames(61);
  enemy->Immortal(true);
  // Noted after the entrance, so any later change could only come from the hit.
  glm::vec3 before = enemy->transform().Position();
  enemy->GetHit(100, nullptr, "");
  world.RunFrames(10);
  EXPECT_EQ(enemy->currentHp, 30);
  EXPECT_EQ(enemy->transform().Position(), before) << "no knock-back either";
  EXPECT_TRUE(deaths->positions.empty());
}

TEST_F(EnemyTest, KnockBackPushesAwayFromTheHeroAndLeftWhenLevelWithIt) {
  struct Case {
    float heroX;
    float expectedX;
  };
  // The enemy stands at 5 and is pushed by 1. A hero at -10 sends it right to 6, one at 10 sends
  // it left to 4, and one at the same x counts as being on its right, so it goes to 4 too.
  for (Case c : {Case{-10, 6}, Case{10, 4}, Case{5, 4}}) {
    SCOPED_TRACE(c.heroX);
    auto* hero = Hero({c.heroX, 0, 0});
    EnemyBase* enemy = Spawn({5, 0, 0});
    world.RunFrames(61);
    enemy->knockBackDistance = 1;
    enemy->GetHit(1, nullptr, "");
    Seconds(0.2f);
    EXPECT_NEAR(enemy->transform().Position().x, c.expectedX, 1e-4);
    EXPECT_EQ(enemy->transform().Position().z, 0);
    // Both are removed before the next case, so that a hero left over cannot decide the direction.
    world.Get<engine::SpawnService>().Despawn(&enemy->gameObject());
    world.Destroy(&hero->gameObject());
    world.RunFrames(1);
  }
}

// A bomb holds for 3 s, so bombs at 0 s and 1 s end at 3 s and 4 s. The check at 3.5 s fails if
// the first one's end restores the speed, and the one at 4.5 s fails if the stopped speed of 0 was
// saved as the original.
TEST_F(EnemyTest, OverlappingFreezesRestoreTheSpeedFromBeforeTheFirst) {
  EnemyBase* enemy = Spawn();
  world.RunFrames(2);

  // Two freeze bombs 1 s apart: stopped until the second ends, then back to full speed.
  enemy->OnFreeze();
  Seconds(1);
  enemy->OnFreeze();
  EXPECT_EQ(enemy->moveSpeed, 0);
  Seconds(2.5f);
  EXPECT_EQ(enemy->moveSpeed, 0) << "the second bomb still holds it";
  Seconds(1);
  EXPECT_FLOAT_EQ(enemy->moveSpeed, 6);

  // A slowing hit during a bomb: stopped, then slowed, then whole again.
  enemy->OnFreeze();
  Seconds(1);
  // With the bomb at 0 s, the slowing hits come at 1 s and 2 s. At 3.2 s the bomb is over and the
  // second hit still halves 6 to 3; by 3.7 s that has ended as well.
  enemy->OnFreezeRound(0.5f);
  EXPECT_EQ(enemy->moveSpeed, 0);
  Seconds(1);
  enemy->OnFreezeRound(0.5f);
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(enemy->moveSpeed, 3) << "the bomb ended, the later slowing hit still runs";
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(enemy->moveSpeed, 6);
}

TEST_F(EnemyTest, AFreezeRoundsHitSlowsTheEnemyOnlyWithTheBoostersStrength) {
  EnemyBase* enemy = Spawn();
  world.RunFrames(2);
  const std::vector<EffectAttack> frost{EffectAttack::freezeRounds};
  enemy->GetHit(1, &frost, "");
  EXPECT_FLOAT_EQ(enemy->moveSpeed, 6) << "no booster claimed: no slow";
  Valdrin::Player::BoosterValues::Of(world).freezeValue = 0.25f;
  enemy->GetHit(1, nullptr, "");
  EXPECT_FLOAT_EQ(enemy->moveSpeed, 6) << "a plain hit";
  enemy->GetHit(1, &frost, "");
  // The booster's value is the share of speed taken away: 6 less a quarter of 6 is 4.5.
  EXPECT_FLOAT_EQ(enemy->moveSpeed, 4.5f);
  Seconds(1.6f);
  EXPECT_FLOAT_EQ(enemy->moveSpeed, 6);
}

TEST_F(EnemyTest, AFreezeBombHoldsTheEnemysTweens) {
  EnemyBase* enemy = Spawn({0, 0, 0});
  world.RunFrames(61);
  enemy->GetHit(1, nullptr, "");  // starts a 0.1 s knock-back
  enemy->OnFreeze();
  Seconds(1);
  EXPECT_NEAR(enemy->transform().Position().x, 0, 0.2) << "held near where the freeze caught it";
  // The total is now 3.2 s. The freeze ended at 3 s, which leaves 0.2 s for what remained of the
  // 0.1 s push.
  Seconds(2.2f);
  EXPECT_NEAR(enemy->transform().Position().x, -1, 1e-4)
      << "the knock-back finishes after the freeze";
}

// The enemy is put back while frozen, slowed and immortal, without dying, so the clean start has
// to come from the pooling itself and not from the death.
TEST_F(EnemyTest, APooledEnemyStartsFreshWhateverItsLastLifeLeft) {
  EnemyBase* enemy = Spawn();
  world.RunFrames(2);
  enemy->OnFreeze();
  enemy->OnFreezeRound(0.5f);
  enemy->Immortal(true);
  world.Get<engine::SpawnService>().Despawn(&enemy->gameObject());
  world.RunFrames(1);

  EnemyBase* again = Spawn();
  ASSERT_EQ(again, enemy);
  EXPECT_FLOAT_EQ(again->moveSpeed, 6);
  EXPECT_FALSE(again->Immortal());
  EXPECT_EQ(again->transform().LocalScale().x, 0) << "the entrance grows it from nothing";
  // Long enough for the entrance to finish but shorter than the old freeze, which would still hold
  // the speed at 0 had it survived.
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(again->transform().LocalScale().x, 1);
  EXPECT_FLOAT_EQ(again->moveSpeed, 6) << "the old freeze timers died with the old life";
}

}  // namespace
}  // namespace enemy_test
