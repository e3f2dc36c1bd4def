#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// Moves its controller like the hero does: gravity into a velocity that is kept while grounded,
// one Move per frame from Update.
class Walker : public engine::Behaviour {
 public:
  float runX = 0;
  glm::vec3 velocity{0, 0, 0};
  std::vector<bool> grounded;
  void Update() override {
    auto* cc = GetComponent<engine::CharacterController>();
    float dt = world().time().DeltaTime();
    if (!cc->isGrounded()) velocity += world().Get<engine::Physics>().gravity * 20.0f * dt;
    velocity.x = runX;
    cc->Move(velocity * dt);
    grounded.push_back(cc->isGrounded());
  }
};

class ControllerTest : public PhysicsTest {
 protected:
  // A 1-wide, 2-tall capsule with its feet at `feet`.
  engine::CharacterController* Hero(glm::vec2 feet) {
    auto* cc = Controller("hero", feet + glm::vec2(0, 1));
    return cc;
  }
  float Feet(engine::CharacterController* cc) { return Pos(cc).y - 1; }
};

TEST_F(ControllerTest, ReportsGroundedAfterLandingAndWhileStandingAndNotAfterALedge) {
  Box("ground", {0, -1}, {10, 2});  // top at 0, ends at x = +-5
  auto* cc = Hero({0, 3});
  EXPECT_EQ(cc->Move({0, -1, 0}), engine::CollisionNone);
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_EQ(cc->Move({0, -5, 0}), engine::CollisionBelow);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Feet(cc), cc->skinWidth, 1e-3f);  // rests one skin above the ground
  // Standing still and walking on flat ground stay grounded.
  EXPECT_EQ(cc->Move({0, 0, 0}), engine::CollisionBelow);
  EXPECT_EQ(cc->Move({1, -0.5f, 0}), engine::CollisionBelow);
  EXPECT_NEAR(Pos(cc).x, 1, 1e-4f);
  EXPECT_NEAR(Feet(cc), cc->skinWidth, 1e-3f);
  // Walking past the edge: the move that leaves still touched ground on its way, the next one
  // reports the fall.
  cc->Move({5, -0.01f, 0});
  cc->Move({0, -0.01f, 0});
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_LT(Feet(cc), cc->skinWidth);
  // A disabled controller neither moves nor reports.
  cc->SetEnabled(false);
  glm::vec2 before = Pos(cc);
  EXPECT_EQ(cc->Move({0, -10, 0}), engine::CollisionNone);
  EXPECT_EQ(Pos(cc), before);
  EXPECT_FALSE(cc->isGrounded());
}

TEST_F(ControllerTest, SlidesAlongWallsAndCeilings) {
  Box("wall", {3, 0}, {2, 40});     // face at x = 2
  Box("ceiling", {0, 6}, {40, 2});  // face at y = 5
  auto* cc = Hero({0, 0});
  // Into the wall while falling: x stops a skin short, the fall goes on.
  EXPECT_EQ(cc->Move({4, -3, 0}), engine::CollisionSides);
  EXPECT_NEAR(Pos(cc).x, 2 - 0.5f - cc->skinWidth, 1e-3f);
  EXPECT_NEAR(Pos(cc).y, 1 - 3, 1e-3f);
  // Up into the ceiling while moving away from the wall: y stops, x goes on.
  EXPECT_EQ(cc->Move({-3, 10, 0}), engine::CollisionAbove);
  EXPECT_NEAR(Pos(cc).y, 5 - 1 - cc->skinWidth, 1e-3f);
  EXPECT_NEAR(Pos(cc).x, 2 - 0.5f - cc->skinWidth - 3, 1e-3f);
  // Into the corner: both stop.
  std::uint8_t flags = cc->Move({10, 10, 0});
  EXPECT_EQ(flags, engine::CollisionSides | engine::CollisionAbove);
  EXPECT_NEAR(Pos(cc).x, 2 - 0.5f - cc->skinWidth, 1e-3f);
  EXPECT_NEAR(Pos(cc).y, 5 - 1 - cc->skinWidth, 1e-3f);
}

struct SlopeCase {
  const char* name;
  float degrees;
  bool climbs;
};

TEST_F(ControllerTest, ClimbsSlopesUpToTheLimitAndDoesNotSlideDownThem) {
  const SlopeCase cases[] = {{"gentle", 20, true}, {"at the limit", 44, true}, {"steep", 60, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* slope = Box("slope", {0, 0}, {40, 2});
    slope->transform().SetLocalRotation(c.degrees);
    float rad = c.degrees * 3.14159265f / 180;
    // Start standing on the slope's surface, above its centre.
    glm::vec2 normal{-std::sin(rad), std::cos(rad)};
    auto* cc = Controller("hero", normal * (1 + 1.5f));
    cc->Move({0, -1, 0});
    ASSERT_EQ(cc->isGrounded(), c.climbs);
    glm::vec2 start = Pos(cc);
    // Standing on it with gravity pressing down does not creep downhill.
    for (int i = 0; i < 10; ++i) cc->Move({0, -0.3f, 0});
    if (c.climbs) {
      EXPECT_NEAR(Pos(cc).x, start.x, 1e-3f);
      EXPECT_NEAR(Pos(cc).y, start.y, 1e-3f);
    }
    glm::vec2 before = Pos(cc);
    for (int i = 0; i < 10; ++i) cc->Move({0.3f, -0.3f, 0});
    if (c.climbs) {
      EXPECT_TRUE(cc->isGrounded());
      EXPECT_NEAR(Pos(cc).x - before.x, 3, 1e-2f);
      EXPECT_NEAR(Pos(cc).y - before.y, 3 * std::tan(rad), 2e-2f);
    } else {
      EXPECT_FALSE(cc->isGrounded());
      EXPECT_LT(Pos(cc).y, before.y);  // slides back down
      EXPECT_TRUE(cc->collisionFlags() & engine::CollisionSides);
    }
    world.DestroyImmediate(&slope->gameObject());
    world.DestroyImmediate(&cc->gameObject());
  }
}

TEST_F(ControllerTest, OneWayPlatformsHoldFromAboveAndLetThroughFromBelow) {
  auto* ledge = Box("ledge", {0, 2}, {6, 0.4f});  // top at 2.2, bottom at 1.8
  ledge->oneWay = true;
  auto* cc = Hero({0, 0});
  // Jumping up from below passes through, also when it ends inside the platform.
  EXPECT_EQ(cc->Move({0, 2, 0}), engine::CollisionNone);
  EXPECT_NEAR(Feet(cc), 2, 1e-4f);
  cc->Move({0, -0.1f, 0});
  EXPECT_FALSE(cc->isGrounded());  // still inside: no ground yet
  cc->Move({0, 1, 0});
  EXPECT_NEAR(Feet(cc), 2.9f, 1e-4f);
  // Falling back lands on top.
  EXPECT_EQ(cc->Move({0, -3, 0}), engine::CollisionBelow);
  EXPECT_NEAR(Feet(cc), 2.2f + cc->skinWidth, 1e-3f);
  // Walking against its side from next to it passes through as well.
  auto* other = Controller("other", {-5, 2});
  EXPECT_EQ(other->Move({3, 0, 0}), engine::CollisionNone);
  EXPECT_NEAR(Pos(other).x, -2, 1e-4f);
}

// An elevator: a kinematic body shuttled by MovePosition.
class Lift : public engine::Behaviour {
 public:
  float speed = 4;
  void FixedUpdate() override {
    auto* rb = GetComponent<engine::Rigidbody>();
    rb->MovePosition(rb->position() + glm::vec3(0, speed * world().time().DeltaTime(), 0));
  }
};

TEST_F(ControllerTest, RidesAMovingPlatformItIsParentedTo) {
  Box("ground", {0, -1}, {40, 2});
  auto* deck = Box("deck", {0, 1}, {6, 1});  // top at 1.5
  deck->gameObject().AddComponent<engine::Rigidbody>()->isKinematic = true;
  Lift* lift = deck->gameObject().AddComponent<Lift>();
  lift->speed = 0;
  auto* cc = Hero({0, 3});
  Walker* walker = cc->gameObject().AddComponent<Walker>();
  world.RunFrames(30);
  ASSERT_TRUE(cc->isGrounded());
  cc->transform().SetParent(&deck->transform());
  lift->speed = 4;
  world.RunFrames(50);  // one second up
  EXPECT_NEAR(Pos(deck).y, 5, 1e-3f);
  EXPECT_NEAR(Feet(cc), 5.5f + cc->skinWidth, 0.05f);
  lift->speed = -4;
  world.RunFrames(25);
  EXPECT_NEAR(Pos(deck).y, 3, 1e-3f);
  EXPECT_NEAR(Feet(cc), 3.5f + cc->skinWidth, 0.05f);
  // Grounded all along the ride.
  for (size_t i = 30; i < walker->grounded.size(); ++i) EXPECT_TRUE(walker->grounded[i]) << i;
  // Unparented, a rising platform pushes the controller up rather than swallowing it.
  cc->transform().SetParent(nullptr);
  lift->speed = 6;
  world.RunFrames(25);
  EXPECT_GE(Feet(cc), Pos(deck).y + 0.5f - 1e-3f);
  EXPECT_TRUE(cc->isGrounded());
}

TEST_F(ControllerTest, TriggersItPassesFireOnBothObjectsEvenInOneLongMove) {
  auto* zone = Box("zone", {5, 1}, {0.2f, 4}, true);
  auto* cc = Hero({0, 0});
  ContactLog* zoneLog = Log(zone);
  ContactLog* heroLog = Log(cc);
  cc->Move({10, 0, 0});  // straight across in one frame
  world.RunFrames(1);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:hero"), 1);
  EXPECT_EQ(heroLog->Count("TriggerEnter:zone"), 1);
  world.RunFrames(1);
  EXPECT_EQ(zoneLog->Count("TriggerExit:hero"), 1);
  EXPECT_EQ(heroLog->Count("TriggerExit:zone"), 1);
  // Teleporting across (no Move) does not count as passing through.
  cc->transform().SetPosition({0, 1, 0});
  world.RunFrames(2);
  EXPECT_EQ(zoneLog->Count("TriggerEnter:hero"), 1);
  // Solids it stands on report collisions to both sides.
  auto* ground = Box("ground", {0, -1}, {40, 2});
  ContactLog* groundLog = Log(ground);
  cc->Move({0, -5, 0});
  world.RunFrames(1);
  EXPECT_EQ(groundLog->Count("CollisionEnter:hero"), 1);
  EXPECT_EQ(heroLog->Count("CollisionEnter:ground"), 1);
}

}  // namespace
}  // namespace physics_test
