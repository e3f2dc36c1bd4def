/*
 * Exercises AutoShootController on a spawned hero: volleys, fire button, target lock and switching
 * off. Tests call Controller() first, since it spawns the hero that the other helpers need. Input
 * comes either from the fire button or from the animation event, which is raised by hand, so
 * volleys can be tested without waiting for an animation.
 */
#include <gtest/gtest.h>

#include "game/animation/AnimationSkeletonEvent.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/player/AutoShootController.h"
#include "game/player/GunBase.h"
#include "tests/game/player/CombatFixture.h"

namespace hero_test {
namespace {

using Valdrin::Player::Controller::AutoShootController;

class AutoShootTest : public CombatTest {
 protected:
  AutoShootController* Controller() {
    Valdrin::Datas::CharacterSo record;
    record.gunDefault = GunType::Slingshot;
    record.atkSpeed = 0.3f;
    SpawnStanding(0, record);
    auto* c = hero->GetComponent<AutoShootController>();
    c->SetEnabled(true);
    return c;
  }
  void Hold(bool held) { world.Get<engine::Input>().SetButton(Valdrin::Controls::kFire, held); }
  // The controller's own projectiles (the slingshot's stones are another template).
  int Volleyed() {
    int n = 0;
    // The comparison adds 1 or 0, so bullets with another name are skipped.
    for (auto* b : Flying()) n += b->gameObject().name == "bullet.assaultRifle";
    return n;
  }
  void Event() {
    hero->animationHandle->GetComponent<Tessary::AnimationUtilities::AnimationSkeletonEvent>()
        ->OnAction.Invoke("Ondaming");
  }
};

TEST_F(AutoShootTest, OneShotEventReleasesEveryVolleyOfTheSpreadApart) {
  AutoShootController* c = Controller();
  c->Multishot(2);
  c->Diagonal(1);
  Event();
  EXPECT_EQ(Volleyed(), 3);
  // At 60 frames a second, 3 frames are 0.05 s, too early for the second volley. The next 4 make
  // about 0.12 s, and 6 more about 0.22 s, past the third. The last 12 show that no fourth
  // follows.
  Frames(3);
  EXPECT_EQ(Volleyed(), 3);
  Frames(4);  // 0.1 s after the first
  EXPECT_EQ(Volleyed(), 6);
  Frames(6);
  EXPECT_EQ(Volleyed(), 9);
  Frames(12);
  EXPECT_EQ(Volleyed(), 9);
}

TEST_F(AutoShootTest, APressAfterAPauseShootsOnTheNextFrame) {
  AutoShootController* c = Controller();
  Hold(true);
  Frames(2);
  Hold(false);
  Frames(3);
  // Set by hand so that the new press meets a running cooldown; the shoot animation has to start
  // all the same.
  c->isOnCooldown = true;
  Hold(true);
  Frames(2);  // the press is read in the first frame, the shot plays in it
  EXPECT_TRUE(c->isOnCooldown);
  EXPECT_EQ(Anim(1), "shoot");
}

TEST_F(AutoShootTest, ADeadOrDespawnedTargetIsDroppedAtOnceAndAFarOneWhenItLeaves) {
  AutoShootController* c = Controller();
  Dummy* enemy = Enemy({10, 4});
  Frames(1);
  ASSERT_TRUE(c->IsAiming);
  EXPECT_EQ(&c->targetLock->gameObject(), &enemy->gameObject());
  enemy->gameObject().SetActive(false);
  Frames(1);
  EXPECT_FALSE(c->targetLock);
  // Placed to the left of the hero, so locking on to it must also flip the facing scale to
  // negative.
  Dummy* other = Enemy({-12, 4});
  Frames(2);
  EXPECT_EQ(&c->targetLock->gameObject(), &other->gameObject());
  EXPECT_LT(FacingScale(), 0) << "the hero turns toward its target";
  other->transform().SetPosition({-60, 4, 0});
  Frames(2);
  EXPECT_FALSE(c->IsAiming);
}

TEST_F(AutoShootTest, SwitchedOffItNoLongerHearsTheFireButtonOrTheShotEvent) {
  AutoShootController* c = Controller();
  c->SetEnabled(false);
  Hold(true);
  Frames(3);
  EXPECT_FALSE(c->shoot);
  Event();
  EXPECT_EQ(Volleyed(), 0);
  // Destroyed while the hero lives on: the fire button and the event reach nothing of it.
  Hold(false);
  // Switched on again first, so that it is destroyed while active and its teardown has to drop
  // both the button and the event.
  c->SetEnabled(true);
  Frames(1);
  world.Destroy(c);
  Frames(1);
  int before = Volleyed();
  Event();
  Hold(true);
  Frames(1);
  EXPECT_EQ(Volleyed(), before);
}

}  // namespace
}  // namespace hero_test
