/*
 * Tests the mini boss's choice between rolling and shooting, the course of a shot, and its contact
 * damage and death. The decision test sets the timer and flags by hand and calls the detection
 * handler directly, while the other tests let the world run. A hero must be spawned before its
 * collider is asked for.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/enemy/boss/MiniBoss.h"
#include "tests/game/enemy/BossFixture.h"

namespace enemy_test {
namespace {

using Valdrin::Enemy::MiniBoss;

class MiniBossTest : public BossTest {
 protected:
  MiniBoss* Mini(float x) {
    return SpawnEnemy<MiniBoss>(Valdrin::Prefabs::BossTemplates::kMiniBoss, {x, 0});
  }
  engine::Collider& HeroCollider() { return *hero->GetComponent<engine::Collider>(); }
};

TEST_F(MiniBossTest, DecidesToRollAtAHeroOnItsLevelAndToShootAtOneAbove) {
  struct Case {
    const char* name;
    float heroAbove;
    bool alreadyRolling;
    bool rolls;
  };
  // The limit lies above 9.5 and no higher than 10 units. A roll already under way also leads to a
  // shot, even at a hero on the same level.
  const Case cases[] = {
      {"level", 0, false, true},
      {"just below the limit", 9.5f, false, true},
      {"above", 10, false, false},
      {"roll under way", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hero(-40);
    MiniBoss* mini = Mini(-10);
    Seconds(1.2f);
    mini->isRolling = c.alreadyRolling;
    glm::vec3 at = hero->transform().Position();
    // No frame runs between this placement and the two detection calls, so the height difference
    // is still exact when the choice is made.
    hero->transform().SetPosition({at.x, mini->transform().Position().y + c.heroAbove, 0});
    // Not yet: the hero has to be in sight timeRoll + 2 seconds first.
    mini->timeStep = 0;
    mini->OnDetectPlayer(HeroCollider());
    EXPECT_FALSE(mini->isShooting);
    // Sets the timer exactly to the threshold, which already counts as reached, instead of waiting
    // the time out.
    mini->timeStep = mini->timeRoll + MiniBoss::kDecisionRest;
    mini->OnDetectPlayer(HeroCollider());
    EXPECT_EQ(mini->timeStep, 0);
    EXPECT_EQ(mini->isShooting, !c.rolls);
    // isRolling is checked only here, because the last case sets it by hand and it would say
    // nothing about the decision.
    if (c.rolls) {
      EXPECT_TRUE(mini->isRolling);
      EXPECT_EQ(AnimOf(*mini), mini->roll);
    } else {
      EXPECT_FALSE(mini->moving) << "it stands to shoot";
      EXPECT_EQ(AnimOf(*mini), mini->attack);
    }
    Despawn(mini);
    world.Destroy(&hero->gameObject());
    Frames(1);
  }
}

TEST_F(MiniBossTest, AShotLeavesAtTheEventAndTheChaseGoesOnAfterIt) {
  Hero(-40);
  MiniBoss* mini = Mini(-10);
  Seconds(1.2f);
  mini->ShootPlayer();
  // Measured from ShootPlayer: nothing flies at 0.5 s, one projectile is out at 0.8 s, and the
  // shooting state is over by 1.3 s.
  Seconds(0.5f);
  EXPECT_TRUE(Flying().empty()) << "the cannon is still glowing";
  Seconds(0.3f);
  ASSERT_EQ(Flying().size(), 1u);
  EXPECT_LT(Flying().front()->Forward().x, 0) << "at the hero on its left";
  Seconds(0.5f);
  EXPECT_FALSE(mini->isShooting);
  EXPECT_TRUE(mini->moving);
  float x = mini->transform().Position().x;
  Seconds(0.5f);
  EXPECT_LT(mini->transform().Position().x, x) << "chasing the hero again";
}

TEST_F(MiniBossTest, TouchingTheHeroHurtsItAndItDiesLikeAnyEnemy) {
  Hero(-14);
  MiniBoss* mini = Mini(-6);
  int before = hero->CurrentHp;
  Seconds(2.5f);
  // At least one touch is required rather than exactly one, since contact may hurt the hero again
  // within 2.5 s.
  EXPECT_LE(hero->CurrentHp, before - mini->atk);
  mini->GetHit(mini->hp, nullptr, "");
  EXPECT_EQ(deaths->positions.size(), 1u);
  EXPECT_EQ(Wins(), 0) << "only the boss wins the level";
}

}  // namespace
}  // namespace enemy_test
