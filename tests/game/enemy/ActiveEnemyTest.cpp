/*
 * Checks when enemy markers near the hero turn into enemies. A marker carries HasSpawnEnemy, which
 * is set once and outlives the enemy, so it is not used a second time. The first test lets the
 * world run and then calls Search directly after turning the hero; the second uses a marker for
 * which no enemy exists.
 */
#include <gtest/gtest.h>

#include "game/level/AbyssController.h"
#include "game/player/ActiveEnemy.h"
#include "tests/game/enemy/GroundEnemyFixture.h"

namespace enemy_test {
namespace {

using Valdrin::Maps::EnemyPosition;

// Markers as sections place them: a trigger box on the marker layer, two tiles tall.
class ActiveEnemyTest : public GroundEnemyTest {
 protected:
  EnemyPosition* Marker(float x, EnemyType type = EnemyType::enemyA1) {
    engine::GameObject* o = world.CreateObject("EnemyPosition");
    o->layer = Valdrin::Layers::EnemyMarker;
    o->transform().SetPosition({x, 0, 0});
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = {2, 4};
    box->offset = {0, 2};
    box->isTrigger = true;
    auto* marker = o->AddComponent<EnemyPosition>();
    marker->enemyType = type;
    return marker;
  }
  int Awake() { return static_cast<int>(world.FindObjectsOfType<EnemyBase>().size()); }
};

TEST_F(ActiveEnemyTest, MarkersAheadWakeOnceAndThoseBehindWaitUntilTheHeroTurns) {
  // At 12 and -12 the markers are equally near, so the hero's facing alone tells them apart, while
  // 60 is out of reach.
  EnemyPosition* ahead = Marker(12);
  EnemyPosition* behind = Marker(-12);
  EnemyPosition* far = Marker(60);
  Hero(0);  // facing right
  Seconds(0.3f);
  EXPECT_TRUE(ahead->HasSpawnEnemy);
  EXPECT_FALSE(behind->HasSpawnEnemy);
  EXPECT_FALSE(far->HasSpawnEnemy) << "more than half a screen ahead";
  ASSERT_EQ(Awake(), 1);
  EXPECT_NEAR(world.FindObjectOfType<EnemyBase>()->transform().Position().x, 12, 0.5);

  // Its enemy dies; the marker stays used.
  world.FindObjectOfType<EnemyBase>()->GetHit(1000, nullptr, "");
  Seconds(0.3f);
  EXPECT_EQ(Awake(), 0);

  hero->IsFlip = true;
  auto* detector = hero->GetComponent<Valdrin::Player::Controller::ActiveEnemy>();
  EXPECT_EQ(detector->Search(true), 1) << "only the marker behind, now ahead";
  EXPECT_TRUE(behind->HasSpawnEnemy);
  // Repeating the search must find nothing; a 1 would mean the marker at -12 had not been marked
  // as used.
  EXPECT_EQ(detector->Search(true), 0);
  EXPECT_EQ(detector->Search(false), 0) << "the first marker never again";
}

TEST_F(ActiveEnemyTest, AMarkerTheGameHasNoEnemyForIsUsedUpQuietly) {
  EnemyPosition* boss = Marker(10, EnemyType::boss3);
  Hero(0);
  auto* detector = hero->GetComponent<Valdrin::Player::Controller::ActiveEnemy>();
  // Search returns the number of enemies made, 0 here, so the marker's flag has to be checked
  // separately.
  EXPECT_EQ(detector->Search(false), 0);
  EXPECT_TRUE(boss->HasSpawnEnemy) << "not asked for again every tenth of a second";
}

}  // namespace
}  // namespace enemy_test
