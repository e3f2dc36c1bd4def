#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using Journal = std::vector<std::string>;

// A body gliding along x without gravity.
engine::Rigidbody* Glide(engine::Rigidbody* rb, float speed) {
  rb->useGravity = false;
  rb->velocity = {speed, 0, 0};
  return rb;
}

TEST_F(PhysicsTest, TriggerCrossingEntersAndExitsOnceOnBothSidesAndStaysInBetween) {
  auto* zone = Box("zone", {0, 0}, {2, 2}, true);
  auto* ball = Glide(Ball("ball", {-5, 0}, 0.5f), 10);
  ContactLog* zoneLog = Log(zone);
  ContactLog* ballLog = Log(ball);
  std::vector<std::uint64_t> enterFrames, exitFrames;
  zoneLog->onContact = [&](const std::string& kind, engine::Collider&) {
    if (kind == "TriggerEnter") enterFrames.push_back(world.time().FrameCount());
    if (kind == "TriggerExit") exitFrames.push_back(world.time().FrameCount());
  };
  world.RunFrames(50);  // from x = -5 to x = 5
  ASSERT_EQ(enterFrames.size(), 1u);
  ASSERT_EQ(exitFrames.size(), 1u);
  int inside = int(exitFrames[0] - enterFrames[0]) - 1;
  EXPECT_GT(inside, 10);
  EXPECT_EQ(zoneLog->Count("TriggerStay:ball"), inside);
  EXPECT_EQ(ballLog->Count("TriggerEnter:zone"), 1);
  EXPECT_EQ(ballLog->Count("TriggerStay:zone"), inside);
  EXPECT_EQ(ballLog->Count("TriggerExit:zone"), 1);
  EXPECT_EQ(ballLog->Count("CollisionEnter:zone"), 0);

  // Back again: a second crossing is a second pair.
  ball->velocity = {-10, 0, 0};
  world.RunFrames(50);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:ball"), 2);
  EXPECT_EQ(zoneLog->Count("TriggerExit:ball"), 2);
}

struct FastCase {
  const char* name;
  float speed;
  bool bulletIsTrigger;
  bool targetIsTrigger;
  bool kinematic;
};

// Bullets at the game's speeds cover several times a thin collider's width per step.
TEST_F(PhysicsTest, FastBulletsDoNotSkipThinColliders) {
  const FastCase cases[] = {
      {"solid bullet, thin trigger, 30/s", 30, false, true, false},
      {"solid bullet, thin trigger, 60/s", 60, false, true, false},
      {"trigger bullet, thin solid, 60/s", 60, true, false, true},
      {"trigger bullet, thin trigger, 50/s", 50, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    auto* target = Box(std::string("target"), {0.05f, 0}, {0.2f, 3}, c.targetIsTrigger);
    // Placed so that no step ends with the bullet inside the target.
    auto* bullet = Circle("bullet", {-6.35f, 0}, 0.05f, c.bulletIsTrigger);
    auto* rb = Glide(bullet->gameObject().AddComponent<engine::Rigidbody>(), c.speed);
    rb->isKinematic = c.kinematic;
    ContactLog* targetLog = Log(target);
    ContactLog* bulletLog = Log(bullet);
    world.RunFrames(25);
    EXPECT_GT(Pos(bullet).x, 6);
    EXPECT_EQ(targetLog->Count("TriggerEnter:bullet"), 1);
    EXPECT_EQ(targetLog->Count("TriggerExit:bullet"), 1);
    EXPECT_EQ(bulletLog->Count("TriggerEnter:target"), 1);
    world.DestroyImmediate(&target->gameObject());
    world.DestroyImmediate(&bullet->gameObject());
  }
}

TEST_F(PhysicsTest, CollisionCallbacksReportNormalVelocityAndEnd) {
  auto* ground = Box("ground", {0, -1}, {20, 2});
  auto* ball = Ball("ball", {0, 3}, 0.5f);
  ContactLog* groundLog = Log(ground);
  ContactLog* ballLog = Log(ball);
  world.RunFrames(60);
  ASSERT_EQ(ballLog->Count("CollisionEnter:ground"), 1);
  EXPECT_EQ(groundLog->Count("CollisionEnter:ball"), 1);
  EXPECT_GT(ballLog->Count("CollisionStay:ground"), 20);
  const engine::Collision& hit = ballLog->collisions.front();
  EXPECT_EQ(hit.collider, ground);
  EXPECT_EQ(hit.thisCollider, ball->gameObject().GetComponent<engine::CircleCollider>());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);  // from the ground towards the ball
  EXPECT_NEAR(hit.point.y, 0, 0.05f);
  // The ball landed, so the ground came at it from below.
  const engine::Collision& seenByGround = groundLog->collisions.front();
  EXPECT_NEAR(seenByGround.normal.y, -1, 1e-3f);
  EXPECT_EQ(seenByGround.rigidbody, ball);

  ball->AddImpulse({0, 30, 0});
  world.RunFrames(5);
  EXPECT_EQ(ballLog->Count("CollisionExit:ground"), 1);
  EXPECT_EQ(groundLog->Count("CollisionExit:ball"), 1);
}

TEST_F(PhysicsTest, IgnoredLayerPairsNeitherBlockNorReport) {
  physics().IgnoreLayerCollision(3, 4);
  auto* ground = Box("ground", {0, -1}, {20, 2}, false, 4);
  Box("zone", {0, -2.5f}, {20, 1}, true, 4);
  auto* ghost = Ball("ghost", {0, 3}, 0.5f);
  ghost->gameObject().layer = 3;
  auto* ball = Ball("ball", {3, 3}, 0.5f);
  Log(ground);
  ContactLog* ghostLog = Log(ghost);
  world.RunFrames(60);
  EXPECT_LT(Pos(ghost).y, -3.5f);
  EXPECT_NEAR(Pos(ball).y, 0.5f, 0.01f);
  EXPECT_TRUE(ghostLog->collisions.empty());
  EXPECT_EQ(ghostLog->Count("TriggerEnter:zone"), 0);
}

// The grid keeps moving colliders' layers from step to step; a layer changed in between counts
// from the next step, for movers and for scenery alike.
TEST_F(PhysicsTest, ALayerChangedBetweenStepsCountsFromTheNextStep) {
  physics().IgnoreLayerCollision(3, 4);
  auto* zone = Box("zone", {0, 0}, {6, 6}, true, 4);
  auto* a = Glide(Ball("a", {0, 0}, 0.5f), 0);
  auto* b = Glide(Ball("b", {1, 0}, 0.5f), 0);
  a->gameObject().layer = 3;
  ContactLog* zoneLog = Log(zone);
  world.RunFrames(5);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:a"), 0);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:b"), 1);

  a->gameObject().layer = 0;  // the mover now meets the zone
  b->gameObject().layer = 3;  // and this one leaves it
  world.RunFrames(5);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:a"), 1);
  EXPECT_EQ(zoneLog->Count("TriggerExit:b"), 1);

  zone->gameObject().layer = 0;  // scenery: b meets it again
  world.RunFrames(5);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:b"), 2);
}

TEST_F(PhysicsTest, ChildCollidersReportToTheBodyObjectAndNotToEachOther) {
  auto* zone = Box("zone", {0, 0}, {2, 2}, true);
  auto* rb = Glide(Object("ship", {-5, 0})->AddComponent<engine::Rigidbody>(), 10);
  engine::GameObject* hull = world.CreateObject("hull", &rb->gameObject());
  hull->AddComponent<engine::CircleCollider>()->radius = 0.5f;
  engine::GameObject* wing = world.CreateObject("wing", &rb->gameObject());
  wing->AddComponent<engine::BoxCollider>()->size = {0.4f, 2};
  ContactLog* shipLog = Log(rb);
  ContactLog* hullLog = Log(hull->GetComponent<engine::CircleCollider>());
  Log(zone);
  world.RunFrames(50);
  EXPECT_EQ(shipLog->Count("TriggerEnter:zone"), 2);  // one per child collider
  EXPECT_EQ(shipLog->Count("TriggerExit:zone"), 2);
  EXPECT_EQ(hullLog->Count("TriggerEnter:zone"), 1);
  EXPECT_EQ(hullLog->Count("TriggerEnter:wing"), 0);
  EXPECT_TRUE(hullLog->collisions.empty());
  EXPECT_EQ(hull->GetComponent<engine::CircleCollider>()->attachedRigidbody(), rb);
}

TEST_F(PhysicsTest, StaticSceneryNeverReportsToStaticScenery) {
  auto* a = Box("a", {0, 0}, {2, 2}, true);
  Box("b", {0.5f, 0}, {2, 2});
  ContactLog* log = Log(a);
  world.RunFrames(3);
  EXPECT_TRUE(journal.empty());
  // A kinematic body makes it count.
  a->gameObject().AddComponent<engine::Rigidbody>()->isKinematic = true;
  world.RunFrames(1);
  EXPECT_EQ(log->Count("TriggerEnter:b"), 1);
}

enum class Action { DestroyOther, DestroyOtherNow, DestroySelfNow, DeactivateSelf, DisableOther };

struct CallbackCase {
  const char* name;
  Action action;
};

// Hooks that destroy or switch off either side must not leave a dangling contact: the contact
// ends with one exit for whoever is still there, and nothing is called on freed objects (the
// sanitizer build checks that).
TEST_F(PhysicsTest, HooksMayDestroyOrDisableEitherSide) {
  const CallbackCase cases[] = {
      {"destroy the other", Action::DestroyOther},
      {"destroy the other at once", Action::DestroyOtherNow},
      {"destroy itself at once", Action::DestroySelfNow},
      {"deactivate itself", Action::DeactivateSelf},
      {"disable the other's collider", Action::DisableOther},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    auto* zone = Box("zone", {0, 0}, {2, 2}, true);
    auto* ball = Glide(Ball("ball", {-2, 0}, 0.5f), 10);
    Box("zone2", {0.5f, 0}, {2, 2}, true);  // a second contact of the ball, dispatched later
    ContactLog* zoneLog = Log(zone);
    ContactLog* ballLog = Log(ball);
    engine::Ref<engine::GameObject> zoneRef = &zone->gameObject();
    engine::Ref<engine::GameObject> ballRef = &ball->gameObject();
    zoneLog->onContact = [&, action = c.action](const std::string& kind, engine::Collider& other) {
      if (kind != "TriggerEnter") return;
      switch (action) {
        case Action::DestroyOther:
          world.Destroy(&other.gameObject());
          break;
        case Action::DestroyOtherNow:
          world.DestroyImmediate(&other.gameObject());
          break;
        case Action::DestroySelfNow:
          world.DestroyImmediate(zoneRef.Get());
          break;
        case Action::DeactivateSelf:
          zoneRef->SetActive(false);
          break;
        case Action::DisableOther:
          other.SetEnabled(false);
          break;
      }
    };
    (void)ballLog;
    world.RunFrames(10);
    int enters = 0, exits = 0;
    for (const auto& line : journal) {
      if (line.find("TriggerEnter:ball") != std::string::npos && line.rfind("zone.", 0) == 0)
        ++enters;
      if (line.find("TriggerExit:ball") != std::string::npos && line.rfind("zone.", 0) == 0)
        ++exits;
    }
    EXPECT_EQ(enters, 1);
    // The zone's own exit arrives only when it is still there to hear it.
    if (c.action == Action::DestroyOther || c.action == Action::DestroyOtherNow ||
        c.action == Action::DisableOther) {
      EXPECT_EQ(exits, 1);
    }
    if (zoneRef) world.DestroyImmediate(zoneRef.Get());
    if (ballRef) world.DestroyImmediate(ballRef.Get());
    world.DestroyImmediate(world.Find("zone2"));
    EXPECT_EQ(physics().ContactCount(), 0u);
  }
}

TEST_F(PhysicsTest, DisablingAColliderEndsItsContactsAtOnceAndEnablingStartsThemAgain) {
  auto* zone = Box("zone", {0, 0}, {4, 4}, true);
  auto* rb = Ball("ball", {0, 0}, 0.5f);
  rb->isKinematic = true;
  auto* ballCollider = rb->gameObject().GetComponent<engine::CircleCollider>();
  ContactLog* zoneLog = Log(zone);
  world.RunFrames(3);
  ASSERT_EQ(zoneLog->Count("TriggerEnter:ball"), 1);
  ASSERT_EQ(zoneLog->Count("TriggerStay:ball"), 2);
  ballCollider->SetEnabled(false);
  EXPECT_EQ(zoneLog->Count("TriggerExit:ball"), 1);  // no step needed
  world.RunFrames(2);
  EXPECT_EQ(zoneLog->Count("TriggerExit:ball"), 1);
  EXPECT_EQ(zoneLog->Count("TriggerStay:ball"), 2);
  ballCollider->SetEnabled(true);
  world.RunFrames(1);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:ball"), 2);
  // Removing the body leaves a static collider in a static trigger: the contact ends.
  world.Destroy(rb);
  world.RunFrames(2);
  EXPECT_EQ(zoneLog->Count("TriggerExit:ball"), 2);
}

TEST_F(PhysicsTest, SwitchingAPlatformToTriggerTurnsTheContactOver) {
  auto* platform = Box("platform", {0, -1}, {6, 2});
  auto* ball = Ball("ball", {0, 1}, 0.5f);
  ContactLog* ballLog = Log(ball);
  world.RunFrames(20);
  ASSERT_EQ(ballLog->Count("CollisionEnter:platform"), 1);
  platform->isTrigger = true;
  world.RunFrames(1);
  EXPECT_EQ(ballLog->Count("CollisionExit:platform"), 1);
  EXPECT_EQ(ballLog->Count("TriggerEnter:platform"), 1);
  world.RunFrames(60);
  EXPECT_LT(Pos(ball).y, -5);  // fell through
  EXPECT_EQ(ballLog->Count("TriggerExit:platform"), 1);
}

// Resting on a jump-through ledge is one contact that lasts, with the normal from the ledge up to
// the ball, like resting on the ground.
TEST_F(PhysicsTest, ABallRestingOnAJumpThroughLedgeEntersOnceThenStays) {
  auto* ledge = Box("ledge", {0, 0}, {6, 0.4f});
  ledge->oneWay = true;
  auto* ball = Ball("ball", {0, 2}, 0.5f);
  ContactLog* ballLog = Log(ball);
  world.RunFrames(90);
  EXPECT_NEAR(Pos(ball).y, 0.7f, 0.01f);
  EXPECT_EQ(ballLog->Count("CollisionEnter:ledge"), 1);
  EXPECT_EQ(ballLog->Count("CollisionExit:ledge"), 0);
  EXPECT_GT(ballLog->Count("CollisionStay:ledge"), 40);
  ASSERT_FALSE(ballLog->collisions.empty());
  EXPECT_NEAR(ballLog->collisions.back().normal.y, 1, 1e-3f);
}

}  // namespace
}  // namespace physics_test
