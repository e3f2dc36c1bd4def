/*
 * Fires pooled projectiles at recording dummies and at the hero, steps the world, and checks who
 * was hit, for how much and where the projectile went. Each bullet test follows the same path:
 * place targets, Fire, run frames until Flying() turns false, then read the hits and the
 * projectile's final state. Settings such as ricochetTime are written on the returned bullet
 * before the first frame runs. Frame counts assume 60 frames a second.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Templates.h"
#include "game/core/RunReport.h"
#include "game/player/BoosterValues.h"
#include "game/player/MolotovBullet.h"
#include "tests/game/player/CombatFixture.h"

namespace hero_test {
namespace {

using Valdrin::Bullet;

TEST_F(CombatTest, AHitDamagesTheFirstEnemyOnceShowsTheHitAndReturnsToThePool) {
  Dummy* a = Enemy({20, 10});
  // A second enemy right behind the first: the projectile ends on the first.
  Dummy* b = Enemy({21.5f, 10});
  // The default dummy is 2 wide, so the first spans x 19 to 21 and the second 20.5 to 22.5. They
  // overlap, and a projectile that lived on past its first hit would reach the second.
  Bullet* shot = Fire("bullet.assaultRifle", {0, 10}, {40, 10}, 12);
  int frames = FramesUntil([&] { return !shot->Flying(); }, 120);
  ASSERT_GT(frames, 0);
  ASSERT_EQ(a->hits.size(), 1u);
  EXPECT_EQ(a->hits[0].damage, 12);
  EXPECT_TRUE(b->hits.empty());
  EXPECT_FALSE(shot->gameObject().activeSelf());
  EXPECT_EQ(Pool().IdleCount("SpawnObj") >= 1, true);
  // Its hit effect came from the pool.
  bool effect = false;
  for (auto* s : world.FindObjectsOfType<engine::SpriteRenderer>())
    effect = effect || s->gameObject().name == "fx.bulletHit";
  EXPECT_TRUE(effect);
}

TEST_F(CombatTest, AProjectilePassesThroughWhatCannotBeHitAndExpiresAfterItsLifeTime) {
  Box("Wall", {15, 10}, {2, 10});  // ground layer: not hittable, not touched
  Bullet* shot = Fire("bullet.slingshot", {0, 10}, {40, 10}, 5);
  // Stops two frames short of the life time; the four frames further down then cross it, leaving a
  // margin of two frames on either side for rounding.
  Frames(static_cast<int>(shot->lifeTime * 60) - 2);
  EXPECT_TRUE(shot->Flying());
  // Past 100 means beyond both the wall at 15 and the aim point at 40: the aim point gives only a
  // direction, not an end to the flight.
  EXPECT_GT(shot->transform().Position().x, 100);
  EXPECT_NEAR(shot->transform().Position().y, 10, 1e-3);
  Frames(4);
  EXPECT_FALSE(shot->Flying());
  EXPECT_FALSE(shot->gameObject().activeSelf());
  // Taken again, it starts fresh and flies its full life once more.
  Bullet* again = Fire("bullet.slingshot", {0, 30}, {-40, 30}, 7);
  // The same object comes back from the pool, so the checks below would notice an elapsed life or
  // an old direction left over from the first flight.
  EXPECT_EQ(again, shot);
  Frames(60);
  EXPECT_TRUE(again->Flying());
  EXPECT_LT(again->transform().Position().x, -30);
}

TEST_F(CombatTest, TheHerosProjectilesNeverTouchTheHeroAndTheEnemiesNeverTouchEnemies) {
  SpawnStanding(0);
  int hp = hero->CurrentHp;
  Dummy* enemy = Enemy({-30, 4});
  // A hero's shot straight through the hero, and an enemy's shot straight through an enemy.
  Fire("bullet.assaultRifle", {-10, 4}, {10, 4}, 50);
  // Starts behind the enemy at -30, so it has to cross that enemy before it can reach the hero at
  // 0.
  Bullet* hostile = Fire("bullet.enemy", {-40, 4}, {0, 4}, 9);
  FramesUntil([&] { return !hostile->Flying(); }, 240);
  EXPECT_TRUE(enemy->hits.empty());
  // Losing exactly 9 proves two things: the hostile shot landed, and the hero's own shot of 50 did
  // not.
  EXPECT_EQ(hero->CurrentHp, hp - 9);
}

TEST_F(CombatTest, TheHerosShieldStopsEnemyProjectilesWithoutHarm) {
  SpawnStanding(0);
  hero->RunShield(3);
  int hp = hero->CurrentHp;
  Bullet* hostile = Fire("bullet.enemy", {-30, 4}, {0, 4}, 9);
  int frames = FramesUntil([&] { return !hostile->Flying(); }, 240);
  ASSERT_GT(frames, 0);
  EXPECT_EQ(hero->CurrentHp, hp);
  // It ended at the bubble's edge, not at the hero.
  EXPECT_LT(hostile->transform().Position().x, -3);
}

TEST_F(CombatTest, ExplosiveShotsHitEverythingNearTheImpactWithTheirShareButNeverTheHero) {
  SpawnStanding(18);
  int hp = hero->CurrentHp;
  // The share of the direct damage that the blast deals: 7 x 0.5 = 3.5.
  Valdrin::Player::BoosterValues::Of(world).explosiveShotValue = 0.5f;
  Dummy* hit = Enemy({10, 4});
  Dummy* near = Enemy({13, 4});
  Dummy* far = Enemy({10, 30});
  auto effects = std::make_shared<std::vector<EffectAttack>>(
      std::vector<EffectAttack>{EffectAttack::explosiveShots});
  Bullet* shot = Fire("bullet.napalm", {-10, 4}, {10, 4}, 7, effects);
  // Fire has no parameter for this, so it is set before the first frame moves the shot.
  shot->fromHero = true;
  FramesUntil([&] { return !shot->Flying(); }, 120);
  // 7 direct, then 3.5 rounded to 4 for everyone within the blast.
  ASSERT_EQ(hit->hits.size(), 2u);
  EXPECT_EQ(hit->hits[0].damage, 7);
  EXPECT_EQ(hit->hits[1].damage, 4);
  ASSERT_EQ(near->hits.size(), 1u);
  EXPECT_EQ(near->hits[0].damage, 4);
  EXPECT_EQ(near->hits[0].effects, *effects);
  EXPECT_TRUE(far->hits.empty());
  EXPECT_EQ(hero->CurrentHp, hp);
  // The report adds the direct hit and both blast shares: 15 in all.
  EXPECT_EQ(Valdrin::ReportOf(world).Number("damageDealt"), 7 + 4 + 4);
}

TEST_F(CombatTest, WithoutTheBoosterThereIsNoBlastAndSharesRoundHalfToEven) {
  Dummy* hit = Enemy({10, 4});
  Dummy* near = Enemy({13, 4});
  Bullet* shot = Fire("bullet.napalm", {-10, 4}, {10, 4}, 7);
  FramesUntil([&] { return !shot->Flying(); }, 120);
  EXPECT_EQ(hit->hits.size(), 1u);
  EXPECT_TRUE(near->hits.empty());
  // Only ties show the rule: 2.5 goes down to 2 and 0.5 to 0, while 3.5 goes up to 4. Plain
  // half-up rounding would give 3 and 1 for the first two.
  for (auto [value, rounded] : {std::pair{2.5f, 2}, {3.5f, 4}, {2.4f, 2}, {2.6f, 3}, {0.5f, 0}})
    EXPECT_EQ(Valdrin::RoundHalfToEven(value), rounded) << value;
}

TEST_F(CombatTest, ARicochetFliesOnToAnotherEnemyAndEndsWhenItsBouncesAreSpent) {
  Dummy* first = Enemy({10, 4});
  Dummy* second = Enemy({10, 24});
  Bullet* shot = Fire("bullet.assaultRifle", {-10, 4}, {10, 4}, 3);
  shot->ricochetTime = 1;
  FramesUntil([&] { return !shot->Flying(); }, 240);
  EXPECT_EQ(first->hits.size(), 1u);
  EXPECT_EQ(second->hits.size(), 1u);
  // One bounce was allowed, yet the count ends at 2: the hit that ends the flight is counted as
  // well.
  EXPECT_EQ(shot->countRicochet, 2);
}

TEST_F(CombatTest, ALaterBoosterEffectReachesProjectilesAlreadyInFlight) {
  Dummy* enemy = Enemy({30, 4});
  auto effects = std::make_shared<std::vector<EffectAttack>>();
  Bullet* shot = Fire("bullet.assaultRifle", {0, 4}, {30, 4}, 3, effects);
  Frames(2);
  // The bullet shares this list through the pointer given to Fire. A copy taken at launch would
  // still be empty on impact.
  effects->push_back(EffectAttack::freezeRounds);
  FramesUntil([&] { return !shot->Flying(); }, 120);
  ASSERT_EQ(enemy->hits.size(), 1u);
  EXPECT_EQ(enemy->hits[0].effects, std::vector<EffectAttack>{EffectAttack::freezeRounds});
}

TEST_F(CombatTest, AMolotovArcsTowardTheFacingSideBreaksOnTheGroundAndLeavesItsFire) {
  for (bool flip : {false, true}) {
    SCOPED_TRACE(flip);
    engine::GameObject* o = Pool().Spawn("SpawnObj", "bullet.molotov", {-20, 10, 0});
    auto* bottle = o->GetComponent<Valdrin::MolotovBullet>();
    bottle->InitMolotov(flip);
    float top = 10;
    int frames = FramesUntil(
        [&] {
          // Samples the height on each check, since the peak is gone by the time the bottle
          // breaks.
          top = std::max(top, o->transform().Position().y);
          return !bottle->Thrown();
        },
        240);
    ASSERT_GT(frames, 0);
    EXPECT_GT(top, 11) << "it rose first";
    EXPECT_FALSE(o->activeSelf());
    engine::GameObject* fire = nullptr;
    for (auto* s : world.FindObjectsOfType<engine::SpriteRenderer>())
      if (s->gameObject().name == "fx.molotovFire") fire = &s->gameObject();
    ASSERT_NE(fire, nullptr);
    float dx = fire->transform().Position().x + 20;
    // Flipping mirrors the throw, so the sign is turned to measure distance toward the facing side
    // in both rounds.
    EXPECT_GT(flip ? -dx : dx, 5);
    EXPECT_NEAR(fire->transform().Position().y, 0, 1.5f);
    // The flames go out after three seconds.
    Frames(185);
    EXPECT_FALSE(fire->activeSelf());
  }
}

}  // namespace
}  // namespace hero_test
