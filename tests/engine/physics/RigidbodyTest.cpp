#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using RigidbodyTest = PhysicsTest;

struct RestCase {
  const char* name;
  engine::LocalShape::Kind kind;
  float bottom;  // distance from the body's origin to its lowest point
};

// Ground enemies walk only while their vertical speed is exactly 0, so resting must give 0.
TEST_F(RigidbodyTest, BodiesOfEveryShapeComeToRestOnGroundWithZeroVerticalSpeed) {
  const RestCase cases[] = {
      {"circle", engine::LocalShape::Kind::Circle, 0.5f},
      {"box", engine::LocalShape::Kind::Box, 0.75f},
      {"capsule", engine::LocalShape::Kind::Capsule, 1.0f},
  };
  Box("ground", {0, -1}, {100, 2});
  float x = -40;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* go = Object(c.name, {x += 10, 6});
    switch (c.kind) {
      case engine::LocalShape::Kind::Circle:
        go->AddComponent<engine::CircleCollider>();
        break;
      case engine::LocalShape::Kind::Box:
        go->AddComponent<engine::BoxCollider>()->size = {2, 1.5f};
        break;
      case engine::LocalShape::Kind::Capsule:
        go->AddComponent<engine::CapsuleCollider>();
        break;
    }
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->gravityScale = 4;
    world.RunFrames(100);
    EXPECT_NEAR(Pos(rb).y - c.bottom, 0, 0.01f);
    EXPECT_EQ(rb->velocity.y, 0.0f);
    // Sliding sideways on the ground keeps its speed and height.
    rb->velocity.x = 5;
    world.RunFrames(10);
    EXPECT_NEAR(rb->velocity.x, 5, 1e-4f);
    EXPECT_NEAR(Pos(rb).y - c.bottom, 0, 0.01f);
    EXPECT_EQ(rb->velocity.y, 0.0f);
    world.DestroyImmediate(go);
  }
}

TEST_F(RigidbodyTest, FastBodiesStopAtThinWallsInsteadOfPassingThrough) {
  Box("wall", {0, 0}, {0.2f, 10});
  auto* rb = Ball("ball", {-5.37f, 0}, 0.1f);
  rb->useGravity = false;
  rb->velocity = {60, 0, 0};
  world.RunFrames(20);
  EXPECT_NEAR(Pos(rb).x, -0.2f, 0.01f);
  EXPECT_EQ(rb->velocity.x, 0.0f);

  // A bouncy one comes back at the same speed.
  rb->transform().SetPosition({-5.37f, 0, 0});
  rb->bounciness = 1;
  rb->velocity = {60, 0, 0};
  world.RunFrames(8);
  EXPECT_NEAR(rb->velocity.x, -60, 1e-3f);
  EXPECT_LT(Pos(rb).x, -0.2f);
}

struct ForceCase {
  const char* name;
  engine::ForceMode mode;
  float expectedVelocity;  // after one step, force 10 on mass 2, no gravity
};

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStepAsDocumented) {
  const ForceCase cases[] = {
      {"force", engine::ForceMode::Force, 10.0f / 2 * 0.02f},
      {"acceleration", engine::ForceMode::Acceleration, 10.0f * 0.02f},
      {"impulse", engine::ForceMode::Impulse, 10.0f / 2},
      {"velocity change", engine::ForceMode::VelocityChange, 10.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* rb = Ball(c.name, {0, 0}, 0.5f);
    rb->useGravity = false;
    rb->mass = 2;
    rb->AddForce({10, 0, 0}, c.mode);
    world.RunFrames(1);
    EXPECT_NEAR(rb->velocity.x, c.expectedVelocity, 1e-5f);
    world.RunFrames(1);  // forces do not linger
    EXPECT_NEAR(rb->velocity.x, c.expectedVelocity, 1e-5f);
    world.DestroyImmediate(&rb->gameObject());
  }
}

TEST_F(RigidbodyTest, GravityScaleConstraintsAndWorldGravity) {
  physics().gravity = {0, -10, 0};
  auto* light = Ball("light", {0, 0}, 0.5f);
  light->gravityScale = 0.5f;
  auto* pinned = Ball("pinned", {10, 0}, 0.5f);
  pinned->constraints = engine::FreezePositionY | engine::FreezeRotation;
  pinned->angularVelocity = 90;
  pinned->velocity = {2, 0, 0};
  auto* spinner = Ball("spinner", {20, 0}, 0.5f);
  spinner->useGravity = false;
  spinner->angularVelocity = 90;
  world.RunFrames(50);  // one second
  EXPECT_NEAR(light->velocity.y, -5, 1e-3f);
  EXPECT_NEAR(Pos(pinned).y, 0, 1e-6f);
  EXPECT_NEAR(Pos(pinned).x, 12, 1e-3f);
  EXPECT_NEAR(pinned->transform().Rotation(), 0, 1e-6f);
  EXPECT_NEAR(spinner->transform().Rotation(), 90, 1e-3f);
  EXPECT_NEAR(Pos(spinner).y, 0, 1e-6f);
}

// An elevator: a kinematic body driven by MovePosition from a behaviour's FixedUpdate.
class Shuttle : public engine::Behaviour {
 public:
  engine::Rigidbody* body = nullptr;
  float speed = 3;
  void FixedUpdate() override {
    glm::vec3 p = body->position();
    body->MovePosition(p + glm::vec3(0, speed * world().time().DeltaTime(), 0));
  }
};

TEST_F(RigidbodyTest, KinematicPlatformCarriesARestingBodyUpAndDown) {
  auto* deck = Box("deck", {0, 0}, {6, 1});
  auto* lift = deck->gameObject().AddComponent<engine::Rigidbody>();
  lift->isKinematic = true;
  auto* shuttle = deck->gameObject().AddComponent<Shuttle>();
  shuttle->body = lift;
  shuttle->speed = 0;
  auto* crate = Box("crate", {0, 2}, {1, 1});
  auto* crateBody = crate->gameObject().AddComponent<engine::Rigidbody>();
  world.RunFrames(60);
  ASSERT_NEAR(Pos(crate).y, 1.0f, 0.01f);
  shuttle->speed = 3;
  world.RunFrames(50);  // one second up
  EXPECT_NEAR(Pos(deck).y, 3, 1e-3f);
  EXPECT_NEAR(Pos(crate).y, 4.0f, 0.02f);
  EXPECT_NEAR(lift->velocity.y, 0, 1e-6f);  // MovePosition does not write the velocity field
  // Riding up it moves with the deck; when the deck turns down it flies on a little, falls back
  // and never ends up inside the deck.
  EXPECT_NEAR(crateBody->velocity.y, 3, 1e-3f);
  shuttle->speed = -3;
  for (int frame = 0; frame < 50; ++frame) {
    world.RunFrames(1);
    ASSERT_GE(Pos(crate).y - Pos(deck).y, 0.99f) << frame;
  }
  EXPECT_NEAR(Pos(deck).y, 0, 1e-3f);
  shuttle->speed = 0;
  world.RunFrames(50);
  EXPECT_NEAR(Pos(crate).y, 1.0f, 0.01f);
  EXPECT_EQ(crateBody->velocity.y, 0.0f);
}

TEST_F(RigidbodyTest, OneWayPlatformStopsBodiesFromAboveOnly) {
  auto* ledge = Box("ledge", {0, 0}, {6, 0.4f});
  ledge->oneWay = true;
  auto* dropped = Ball("dropped", {-2, 3}, 0.5f);
  auto* thrown = Ball("thrown", {2, -3}, 0.5f);
  thrown->velocity = {0, 14, 0};
  world.RunFrames(150);
  EXPECT_NEAR(Pos(dropped).y, 0.7f, 0.01f);
  // Thrown from below, it passes up through the platform and lands on it on the way down.
  EXPECT_NEAR(Pos(thrown).y, 0.7f, 0.01f);
  EXPECT_EQ(thrown->velocity.y, 0.0f);
  // A rotated platform's "up" turns with it: upside down it holds from below.
  ledge->transform().SetLocalRotation(180);
  auto* rising = Ball("rising", {0, -3}, 0.5f);
  rising->useGravity = false;
  rising->velocity = {0, 5, 0};
  world.RunFrames(60);
  EXPECT_NEAR(Pos(rising).y, -0.7f, 0.01f);
  EXPECT_LT(Pos(dropped).y, -1);
}

// A body that is inside a jump-through platform (passing up through it, or dropped there) is not
// popped onto its top: only one already resting on the top, within a hair, is held.
TEST_F(RigidbodyTest, ABodyInsideTheUpperHalfOfAJumpThroughPlatformIsNotPoppedOnTop) {
  auto* ledge = Box("ledge", {0, 0}, {6, 1});
  ledge->oneWay = true;
  // The ball's bottom 0.3 below the top (0.5): inside the upper half of the platform.
  auto* ball = Ball("inside", {0, 0.7f}, 0.5f);
  ball->useGravity = false;
  world.RunFrames(1);
  EXPECT_NEAR(Pos(ball).y, 0.7f, 1e-4f) << "left where it is, not lifted to 1.0";
}

}  // namespace
}  // namespace physics_test
