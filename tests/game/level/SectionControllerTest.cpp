/*
 * Drives a SectionController frame by frame and watches how it steers the camera: holding the view
 * at a map end, following the hero again, leaving an arena's settings alone, and handing over to a
 * fixed camera. The fixture owns one world with a camera, a following rig and a hero, and
 * MakeSection adds sections to it. InitSection connects a section to the rig; after that the
 * controller acts during ticks, and its decisions show in camIsFollowing and the composer's dead
 * zone.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraRig.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/level/SectionController.h"
#include "tests/game/level/TestHero.h"

namespace Valdrin::Maps {
namespace {

using Testing::MakeHero;

// A 20-unit-wide view following the hero; a section with map ends at x 8 and x 200.
class SectionControllerTest : public testing::Test {
 protected:
  // Half the view's height is 5 and the aspect is 2, so the view is 5 * 2 * 2 = 20 units wide. The
  // viewport positions in the tests depend on both numbers.
  void SetUp() override {
    world.time().deterministic = true;
    auto* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<engine::Camera>();
    camera->aspect = 2;
    auto* rigObject = world.CreateObject("Rig");
    rig = rigObject->AddComponent<engine::CameraRig>();
    rig->orthographicSize = 5;
    composer = rigObject->AddComponent<engine::FramingComposer>();
    hero = MakeHero(world, {20, 0, 0});
  }
  // Each call makes a new section root, so a test can follow one section with another on the same
  // rig. The caller still has to call InitSection.
  SectionController* MakeSection(bool fixed) {
    auto* root = world.CreateObject("Section");
    auto* left = world.CreateObject("Left", root);
    left->transform().SetPosition({8, 0, 0});
    auto* right = world.CreateObject("Right", root);
    right->transform().SetPosition({200, 0, 0});
    auto* chest = world.CreateObject("Chest", root);
    auto* section = root->AddComponent<SectionController>();
    section->leftSideMap = left;
    section->rightSideMap = right;
    section->chest = chest;
    if (fixed) {
      auto* fixedCam = world.CreateObject("FixCamera", root, false);
      fixedCam->transform().SetPosition({60, 5, 0});
      fixedCam->AddComponent<engine::CameraRig>()->orthographicSize = 7;
      section->isFixCamera = true;
      section->fixCamera = fixedCam;
    }
    return section;
  }
  // Moves the hero and then runs exactly one frame, so each call is one step of the controller and
  // the camera.
  void HeroTo(float x) {
    hero->transform().SetPosition({x, 0, 0});
    world.Tick();
  }
  float CameraX() const { return camera->transform().Position().x; }

  engine::World world;
  engine::Camera* camera = nullptr;
  engine::CameraRig* rig = nullptr;
  engine::FramingComposer* composer = nullptr;
  Testing::TestHero* hero = nullptr;
};

TEST_F(SectionControllerTest, CameraHoldsAtTheMapEndAndFollowsAgainWhenTheHeroTurnsBack) {
  SectionController* section = MakeSection(false);
  section->InitSection(rig, true);
  EXPECT_EQ(rig->Follow.Get(), &hero->gameObject());
  world.Tick();
  // The camera ends this frame at 14 and shows x 4 to 24. The map end at 8 is then at (8 - 4) / 20
  // = 0.2 of the view, which the next frame acts on.
  HeroTo(14);
  EXPECT_FLOAT_EQ(CameraX(), 14);
  EXPECT_TRUE(section->camIsFollowing);
  HeroTo(13);  // left end at viewport 0.2, hero left of the middle
  EXPECT_FALSE(section->camIsFollowing);
  EXPECT_EQ(composer->deadZoneWidth, 2);
  HeroTo(10);  // hero at 0.3
  EXPECT_FLOAT_EQ(CameraX(), 14) << "the camera holds still while the hero walks to the edge";
  // Past the middle of the held view, which ends at 24, so following resumes; the camera's
  // position is checked after a second frame.
  HeroTo(30);
  HeroTo(31);
  EXPECT_TRUE(section->camIsFollowing);
  EXPECT_EQ(composer->deadZoneWidth, 0);
  EXPECT_FLOAT_EQ(CameraX(), 31);
}

TEST_F(SectionControllerTest, ArenaSuspendsTheMapEndCheck) {
  SectionController* section = MakeSection(false);
  section->InitSection(rig, true);
  world.Tick();
  section->StopDetectWallSide = true;
  // Set after InitSection and a tick, so the checks below show that later frames leave the value
  // alone.
  composer->deadZoneWidth = 0.5f;  // what the arena chose
  HeroTo(12);
  HeroTo(11);
  EXPECT_TRUE(section->camIsFollowing);
  EXPECT_EQ(composer->deadZoneWidth, 0.5f);
}

TEST_F(SectionControllerTest, ChestShowsOnlyWhenAsked) {
  SectionController* first = MakeSection(false);
  first->InitSection(rig, true);
  EXPECT_TRUE(first->chest->activeSelf());
  SectionController* again = MakeSection(false);
  again->InitSection(rig, false);
  EXPECT_FALSE(again->chest->activeSelf());
}

TEST_F(SectionControllerTest, FixedCameraTakesOverAndNeverRunsTheCheck) {
  SectionController* section = MakeSection(true);
  world.Tick();  // the first frame passes before the level sets the section up
  section->InitSection(rig, true);
  world.Tick();
  EXPECT_FALSE(rig->gameObject().activeSelf());
  EXPECT_TRUE(section->fixCamera->activeSelf());
  EXPECT_EQ(camera->transform().Position(), glm::vec3(60, 5, 0));
  // The controller widens both dead zones here, where a map end widens only the width.
  EXPECT_EQ(composer->deadZoneWidth, 2);
  EXPECT_EQ(composer->deadZoneHeight, 2);
  HeroTo(9);
  EXPECT_TRUE(section->camIsFollowing) << "no map-end check with a fixed camera";

  // The next section follows the hero again.
  world.Destroy(&section->gameObject());
  SectionController* next = MakeSection(false);
  next->InitSection(rig, true);
  // Two frames again before the position is checked, as the rig has just been switched back on.
  HeroTo(50);
  HeroTo(51);
  EXPECT_TRUE(rig->gameObject().activeSelf());
  EXPECT_EQ(composer->deadZoneHeight, 0);
  EXPECT_FLOAT_EQ(CameraX(), 51);
}

}  // namespace
}  // namespace Valdrin::Maps
