/*
 * Checks how a rig frames its target and how the result reaches the main camera. The fixture
 * builds a camera, a rig with a framing composer and a target; each test changes settings, then
 * moves the target, which also ticks the world so that the camera catches up before it is read.
 * Later tests add a second rig to see which one drives the view, and an impulse to see the shake
 * come and go.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraRig.h"
#include "engine/camera/CameraShake.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// A 20 x 10 view (half height 5, aspect 2) following a target from the origin.
class CameraRigTest : public testing::Test {
 protected:
  void SetUp() override {
    world.time().deterministic = true;
    auto* camObject = world.CreateObject("Main Camera");
    camObject->tag = "MainCamera";
    camera = camObject->AddComponent<Camera>();
    camera->aspect = 2;
    auto* rigObject = world.CreateObject("Rig");
    rig = rigObject->AddComponent<CameraRig>();
    rig->orthographicSize = 5;
    composer = rigObject->AddComponent<FramingComposer>();
    target = world.CreateObject("Hero");
    rig->Follow = target;
    // Ticks once with the target at the origin, so tests begin with the camera already framed
    // there.
    world.Tick();
  }
  void MoveTarget(glm::vec2 p) {
    target->transform().SetPosition({p.x, p.y, 0});
    // Without this tick CameraAt would still give the position from the frame before.
    world.Tick();
  }
  glm::vec2 CameraAt() const {
    glm::vec3 p = camera->transform().Position();
    return {p.x, p.y};
  }

  World world;
  Camera* camera = nullptr;
  CameraRig* rig = nullptr;
  FramingComposer* composer = nullptr;
  GameObject* target = nullptr;
};

TEST_F(CameraRigTest, DeadZoneWidthZeroFollowsAtOnceAndTwoHoldsStill) {
  MoveTarget({7, 3});
  EXPECT_EQ(CameraAt(), glm::vec2(7, 3));
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
  composer->deadZoneWidth = 2;
  MoveTarget({30, 4});
  // In proportion to the view, a width of 2 would reach 20 units each side and the 23 unit gap
  // would pull x to 10; the expected 7 means that 2 holds the axis outright.
  EXPECT_EQ(CameraAt(), glm::vec2(7, 4)) << "x holds still, y still follows";
  composer->deadZoneWidth = 0;
  MoveTarget({30, 4});
  EXPECT_EQ(CameraAt(), glm::vec2(30, 4));
}

TEST_F(CameraRigTest, TargetInsideDeadZoneDoesNotMoveTheCamera) {
  composer->deadZoneWidth = 0.5f;  // 10 of the 20 units of width
  MoveTarget({4, 0});
  EXPECT_EQ(CameraAt().x, 0);
  // Exactly on the edge, 5 units from the centre, still counts as inside.
  MoveTarget({-5, 0});
  EXPECT_EQ(CameraAt().x, 0);
  MoveTarget({8, 0});
  // The zone reaches 5 units each side, so the camera moves only as far as 8 - 5 = 3.
  EXPECT_FLOAT_EQ(CameraAt().x, 3) << "the target is kept at the dead zone's edge";
  composer->screenX = 0.25f;
  composer->deadZoneWidth = 0;
  MoveTarget({8, 0});
  // A quarter across is 0.25 * 20 = 5 units left of the centre, so the camera sits at 8 + 5 = 13.
  EXPECT_FLOAT_EQ(CameraAt().x, 13) << "target shown a quarter of the way across";
}

TEST_F(CameraRigTest, DampingClosesTheGapOverTime) {
  composer->xDamping = 0.5f;
  MoveTarget({10, 0});
  float first = CameraAt().x;
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 10);
  world.RunFrames(120);
  EXPECT_NEAR(CameraAt().x, 10, 0.01f);
}

TEST_F(CameraRigTest, DeactivatingTheRigHandsTheViewToAFixedCamera) {
  // Created inactive so that its rig cannot compete for the view before the switch.
  auto* fixedObject = world.CreateObject("Fixed", nullptr, false);
  fixedObject->transform().SetPosition({50, 20, 0});
  auto* fixed = fixedObject->AddComponent<CameraRig>();
  fixed->orthographicSize = 8;
  MoveTarget({3, 0});
  rig->gameObject().SetActive(false);
  fixedObject->SetActive(true);
  // The target moves too, which shows that a rig without Follow stays at its own position.
  MoveTarget({6, 0});
  EXPECT_EQ(CameraAt(), glm::vec2(50, 20));
  EXPECT_FLOAT_EQ(camera->orthographicSize, 8);
  fixedObject->SetActive(false);
  rig->gameObject().SetActive(true);
  MoveTarget({9, 1});
  EXPECT_EQ(CameraAt(), glm::vec2(9, 1)) << "the rig comes back framed, not from where it was";
}

TEST_F(CameraRigTest, HigherPriorityWinsOverLaterEnabled) {
  // Must exceed the other rig's default priority, since that rig is enabled later.
  rig->priority = 5;
  auto* other = world.CreateObject("Other");
  other->transform().SetPosition({-40, 0, 0});
  other->AddComponent<CameraRig>();
  MoveTarget({2, 0});
  EXPECT_EQ(world.Get<CameraBrain>().ActiveRig(), rig);
  EXPECT_EQ(CameraAt(), glm::vec2(2, 0));
}

TEST_F(CameraRigTest, ViewportProjection) {
  MoveTarget({10, 0});
  EXPECT_EQ(rig->WorldToViewport({10, 0}, 2), glm::vec2(0.5f, 0.5f));
  // Centred on (10, 0), the view spans x 0 to 20 and y -5 to 5, so this is its lower left corner.
  EXPECT_EQ(rig->WorldToViewport({0, -5}, 2), glm::vec2(0, 0));
  EXPECT_EQ(camera->WorldToViewport({20, 5}), glm::vec2(1, 1));
}

TEST_F(CameraRigTest, ImpulseShakesTheListeningCameraAndFades) {
  camera->gameObject().AddComponent<CameraImpulseListener>()->gain = 2;
  auto* source = target->AddComponent<CameraImpulseSource>();
  source->duration = 0.5f;
  source->GenerateImpulse(glm::vec2(0, -1));
  world.Tick();
  EXPECT_NE(CameraAt(), glm::vec2(0, 0));
  // Gain 2 times an impulse of length 1 bounds the offset at 2 units.
  EXPECT_LE(std::abs(CameraAt().y), 2.0f);
  world.RunFrames(40);
  EXPECT_EQ(CameraAt(), glm::vec2(0, 0)) << "the shake ends after its duration";
  EXPECT_EQ(world.Get<CameraImpulses>().Count(), 0u);
}

}  // namespace
}  // namespace engine
