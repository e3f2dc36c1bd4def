/*
 * Plays short simulated fights between the hero and the ordinary ground enemies and checks how
 * they move, attack, explode, die and come back from the pool. The tests place their actors on the
 * fixture's map, step the world by frames or seconds, and then read positions, health and flags
 * straight from the components. Damage is measured as the drop from a health value saved
 * beforehand. Timed events are pinned down by one check shortly before the expected moment and
 * another shortly after it.
 */
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/core/RunReport.h"
#include "game/enemy/Barrel.h"
#include "game/enemy/EnemyMelee.h"
#include "game/enemy/EnemyRanger.h"
#include "game/enemy/EnemySpiderMini.h"
#include "tests/game/enemy/GroundEnemyFixture.h"

namespace enemy_test {
namespace {

using Valdrin::Enemy::Barrel;
using Valdrin::Enemy::EnemyMelee;
using Valdrin::Enemy::EnemyRanger;
using Valdrin::Enemy::EnemySpiderMini;
using Valdrin::Prefabs::EnemyTemplates;

constexpr const char* kBeetle = "enemy.thornBeetle";
constexpr const char* kSpitter = "enemy.spitterPod";
constexpr const char* kSpider = "enemy.blastSpider";

TEST_F(GroundEnemyTest, EveryKindIsBuiltWithItsSkeletonAndEveryStateItsCodeAsksFor) {
  for (auto& pair : data->listEnemies) {
    // The bosses have templates and states of their own (BossTest).
    if (pair.enemyTemplate.rfind("boss.", 0) == 0) continue;
    SCOPED_TRACE(pair.enemyTemplate);
    EnemyBase* e = SpawnEnemy(pair.enemyTemplate, {0, 0});
    // SpawnEnemy hands back null when the pool gives no object, so the test has to stop here
    // before the pointer is used.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->gameObject().layer, Valdrin::Layers::Enemy);
    ASSERT_TRUE(e->animationHandle);
    for (const std::string* state : {&e->idle, &e->move, &e->attack, &e->hit})
      EXPECT_NE(e->animationHandle->GetAnimationForState(*state), nullptr) << *state;
    EXPECT_TRUE(e->healthBar);
    Despawn(e);
  }
}

TEST_F(GroundEnemyTest, AMeleeEnemyWalksTurnsAtAWallAndTowardsTheHeroItSees) {
  auto* beetle = SpawnEnemy<EnemyMelee>(kBeetle, {-50, 0});
  Seconds(1.2f);  // the entrance
  ASSERT_TRUE(beetle->moving);
  float start = beetle->transform().Position().x;
  // Over exactly one second the distance walked equals moveSpeed, so the speed can be compared
  // directly with the change in x.
  Seconds(1);
  EXPECT_NEAR(beetle->transform().Position().x, start - beetle->moveSpeed, 0.5)
      << "walks left at its speed";
  // The wall face at x = -66 is 16 units left of the spawn point, so this wait must be long enough
  // to reach it and turn.
  Seconds(4);
  EXPECT_GT(beetle->velocity.x, 0) << "turned at the wall";
  EXPECT_GT(beetle->transform().Position().x, kWallFace);

  // A hero to its left, in sight: it turns back towards it at once.
  Hero(beetle->transform().Position().x - 12);
  Frames(3);
  EXPECT_LT(beetle->velocity.x, 0);
}

TEST_F(GroundEnemyTest, AMeleeBlowLandsAtTheAnimationEventOnceThenItRests) {
  Hero(0);
  int full = hero->CurrentHp;
  auto* beetle = SpawnEnemy<EnemyMelee>(kBeetle, {3, 0});
  int frames = FramesUntil([&] { return beetle->attacking; }, 200);
  ASSERT_GT(frames, 0) << "touching the hero starts an attack";
  // The two 0.4 s waits bracket the blow: no damage 24 frames into the attack, exactly one blow's
  // worth after 48.
  Seconds(0.4f);
  EXPECT_EQ(hero->CurrentHp, full) << "the wind-up warns before the blow";
  Seconds(0.4f);
  EXPECT_EQ(hero->CurrentHp, full - beetle->atk);
  // This check falls 1.2 s plus half the coolDown after the attack began, while the beetle should
  // still be resting.
  Seconds(0.4f + beetle->coolDown * 0.5f);
  EXPECT_EQ(hero->CurrentHp, full - beetle->atk) << "one blow per attack, then the rest";
  Seconds(3);
  EXPECT_LT(hero->CurrentHp, full - beetle->atk) << "after the rest it strikes again";
}

TEST_F(GroundEnemyTest, AMeleeEnemySparesACloakedOrDeadHero) {
  for (bool cloaked : {true, false}) {
    SCOPED_TRACE(cloaked ? "cloaked" : "dead");
    Hero(0);
    if (cloaked)
      hero->IsInvisible = true;
    else
      hero->GetHit(hero->CurrentHp, nullptr, "");
    // Read after the cloak or the killing hit, so the damage that killed the hero in the second
    // pass is not blamed on the beetle.
    int hp = hero->CurrentHp;
    auto* beetle = SpawnEnemy<EnemyMelee>(kBeetle, {3, 0});
    Seconds(3);
    EXPECT_FALSE(beetle->attacking);
    EXPECT_EQ(hero->CurrentHp, hp);
    Despawn(beetle);
    // Each pass makes its own hero, so the cloaked one must be gone before the dead one takes its
    // place.
    world.Destroy(&hero->gameObject());
    Frames(1);
  }
}

TEST_F(GroundEnemyTest, AMeleeEnemyReusedFromThePoolAttacksAgainWithOneBlowPerEvent) {
  Hero(0);
  auto* beetle = SpawnEnemy<EnemyMelee>(kBeetle, {3, 0});
  ASSERT_GT(FramesUntil([&] { return beetle->attacking; }, 200), 0);
  Seconds(1.1f);  // the blow has landed; it rests with attacking still set
  // The reuse check below means something only if the flag was still set when the beetle went back
  // to the pool.
  ASSERT_TRUE(beetle->attacking);
  Despawn(beetle);
  Frames(1);

  int before = hero->CurrentHp;
  auto* again = SpawnEnemy<EnemyMelee>(kBeetle, {3, 0});
  // It must be the very same object, since a fresh copy would pass the checks below without any
  // state having been reset.
  ASSERT_EQ(again, beetle);
  EXPECT_FALSE(again->attacking);
  ASSERT_GT(FramesUntil([&] { return again->attacking; }, 200), 0) << "it attacks again";
  Seconds(1.1f);
  // If the event handler were added again on each spawn, the second life would cost the hero 2 *
  // atk instead of one.
  EXPECT_EQ(hero->CurrentHp, before - again->atk) << "one blow, not one per life";
}

TEST_F(GroundEnemyTest, HitsDoNotCutAMeleeAttackShort) {
  Hero(0);
  auto* beetle = SpawnEnemy<EnemyMelee>(kBeetle, {3, 0});
  ASSERT_GT(FramesUntil([&] { return beetle->attacking; }, 200), 0);
  int full = hero->CurrentHp;
  beetle->GetHit(1, nullptr, "");
  EXPECT_EQ(AnimOf(*beetle), "attack");
  Seconds(0.9f);
  EXPECT_EQ(hero->CurrentHp, full - beetle->atk) << "the blow still lands";
  Seconds(beetle->coolDown + 1.5f);
  EXPECT_LT(hero->CurrentHp, full - beetle->atk) << "and the rest still ends";
}

TEST_F(GroundEnemyTest, ARangerShootsAHeroInRangeAndWaitsForOneOutOfRange) {
  Hero(-60);
  auto* pod = SpawnEnemy<EnemyRanger>(kSpitter, {15, 0});
  Seconds(3);
  EXPECT_TRUE(Flying().empty()) << "75 units away, out of its range";

  // Moves the same hero from 75 to 15 units away from the pod, which stays spawned and has to
  // notice the change by itself.
  hero->transform().SetPosition({0, 4, 0});
  int full = hero->CurrentHp;
  // The next decision, at most a rest later, finds the hero in range.
  int limit = static_cast<int>((pod->coolDown + 2) * 60);
  ASSERT_GT(FramesUntil([&] { return hero->CurrentHp < full; }, limit), 0);
  EXPECT_EQ(hero->CurrentHp, full - pod->atk);
}

TEST_F(GroundEnemyTest, ASmallSpiderBlowsUpOnTheHeroOrByItselfAndIsOnlyFlashedByHits) {
  Hero(0);
  int full = hero->CurrentHp;
  auto* spider = SpawnEnemy<EnemySpiderMini>(kSpider, {12, 0});
  Seconds(1.1f);
  float x = spider->transform().Position().x;
  spider->GetHit(1, nullptr, "");
  // Three frames are enough to tell: the spider runs left from x = 12, so being pushed back would
  // leave it at or right of the saved x.
  Seconds(0.05f);
  EXPECT_LT(spider->transform().Position().x, x) << "still running at the hero, not pushed back";
  ASSERT_GT(FramesUntil([&] { return hero->CurrentHp < full; }, 240), 0);
  EXPECT_EQ(hero->CurrentHp, full - spider->atk);
  EXPECT_EQ(deaths->positions.size(), 1u);
  EXPECT_FALSE(spider->gameObject().activeSelf());

  // With nothing to reach it goes off on its own 15 s after it appeared.
  world.Destroy(&hero->gameObject());
  Frames(1);
  EnemySpiderMini* lone = SpawnEnemy<EnemySpiderMini>(kSpider, {-90, 0});
  Seconds(14.9f);
  EXPECT_EQ(deaths->positions.size(), 1u);
  // The waits end at 14.9 s and 15.1 s, on either side of the 15 s limit. The death count is
  // cumulative, so it goes from the first spider's 1 to 2.
  Seconds(0.2f);
  EXPECT_EQ(deaths->positions.size(), 2u);
  EXPECT_FALSE(lone->gameObject().activeSelf());
}

TEST_F(GroundEnemyTest, ABarrelRollsPastWhatIsNotTheHeroAndBurstsOnTheHeroOrAtTheEndOfItsLife) {
  Hero(0);
  int full = hero->CurrentHp;
  // Stands between the barrel's start at -30 and the hero at 0, so the barrel has to pass it to do
  // any harm.
  SpawnEnemy<EnemyMelee>(kBeetle, {-20, 0});
  engine::GameObject* barrel = Pool().Spawn(Tessary::Utilities::Extentions::kSpawnPool,
                                            EnemyTemplates::kBarrel, {-30, 0, 0});
  ASSERT_NE(barrel, nullptr);
  ASSERT_GT(FramesUntil([&] { return hero->CurrentHp < full; }, 200), 0)
      << "rolled through the beetle";
  // The exact amount also shows that the beetle added no blow of its own in the meantime.
  EXPECT_EQ(hero->CurrentHp, full - barrel->GetComponent<Barrel>()->atk);
  EXPECT_FALSE(barrel->activeSelf());

  world.Destroy(&hero->gameObject());
  Frames(1);
  engine::GameObject* lone = Pool().Spawn(Tessary::Utilities::Extentions::kSpawnPool,
                                          EnemyTemplates::kBarrel, {-90, 0, 0});
  float life = lone->GetComponent<Barrel>()->lifeTime;
  Seconds(life - 0.1f);
  EXPECT_TRUE(lone->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(lone->activeSelf());
}

TEST_F(GroundEnemyTest, TwoProjectilesKillingInOneStepReturnTheEnemyToThePoolOnce) {
  auto* beetle = SpawnEnemy<EnemyMelee>(kBeetle, {-40, 0});
  Seconds(1.2f);
  glm::vec2 body = glm::vec2(beetle->transform().Position()) + glm::vec2(0, 1.7f);
  // The bullets start 3 units to either side and meet at the body, each carrying the beetle's full
  // health, so either one would kill it alone.
  Fire("bullet.assaultRifle", body + glm::vec2(-3, 0), body, beetle->hp);
  Fire("bullet.assaultRifle", body + glm::vec2(3, 0), body, beetle->hp);
  Frames(10);
  EXPECT_EQ(deaths->positions.size(), 1u);
  EXPECT_FALSE(beetle->gameObject().activeSelf());
  EXPECT_EQ(Valdrin::ReportOf(world).NumberIn("enemiesKilled", "enemyA1"), 1);
  // In the pool exactly once: the next two spawns are the old copy and a new one.
  auto* first = SpawnEnemy<EnemyMelee>(kBeetle, {-40, 0});
  // Had the beetle been returned twice, this spawn would hand out the same object that first
  // already holds.
  auto* second = SpawnEnemy<EnemyMelee>(kBeetle, {-30, 0});
  EXPECT_EQ(first, beetle);
  EXPECT_NE(second, beetle);
}

}  // namespace
}  // namespace enemy_test
