/*
 * Checks the heroes' skeleton files for the names, proportions and aiming rig expected of them.
 * Each test runs once per file listed at the end and loads it afresh through Load(). The later two
 * play it in a SkeletonPlayer and inspect the emitted shapes or the bones' world positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/AnimationState.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonJson.h"
#include "engine/animation/SkeletonPlayer.h"

using namespace engine;

namespace {

class HeroSkeletons : public ::testing::TestWithParam<const char*> {
 protected:
  std::shared_ptr<const SkeletonData> Load() {
    return LoadSkeletonFile(std::string(VALDRIN_ASSETS_DIR) + "/skeletons/" + GetParam() + ".json");
  }
};

TEST_P(HeroSkeletons, HaveEveryStateTheEventsAndARig) {
  auto data = Load();
  for (const char* state : {"idle", "walk", "run", "runback", "crouch", "jump", "fall", "dash",
                            "slide", "dead", "shoot", "aim", "reload", "throw_bomb", "idle_gun", "change_gun"})
    EXPECT_NE(data->FindAnimation(state), nullptr) << state;
  EXPECT_GE(data->bones.size(), 12u);
  EXPECT_LE(data->bones.size(), 20u);
  for (const char* bone : {"hips", "torso", "head", "arm_front", "thigh_front", "gun", "aim", "muzzle"})
    EXPECT_NE(data->FindBone(bone), nullptr) << bone;
  EXPECT_NE(data->FindSkin("basic"), nullptr);

  // Time of the first event with that name, or -1 if there is none, so the "greater than 0" checks
  // below also catch a missing event.
  auto keyed = [&](const char* anim, const char* ev) {
    for (const Event& e : data->FindAnimation(anim)->events)
      if (e.Name() == ev) return e.time;
    return -1.0f;
  };
  float shot = keyed("shoot", "Ondaming");
  EXPECT_GT(shot, 0);
  EXPECT_LT(shot, data->FindAnimation("shoot")->duration);
  float release = keyed("throw_bomb", "throw_bomb");
  EXPECT_GT(release, 0);
  EXPECT_LT(release, data->FindAnimation("throw_bomb")->duration);
}

TEST_P(HeroSkeletons, StandAboutFourTilesTallAndDrawTheirGun) {
  SkeletonPlayer p;
  ASSERT_TRUE(p.Initialize(Load(), "basic"));
  // Start beyond any real position so the first shape replaces both. The span is measured between
  // shape origins, not outlines, so it is not the full drawn height.
  float top = -1e9f, bottom = 1e9f;
  bool gun = false;
  int shapes = 0, outlined = 0;
  p.Emit(Affine2{}, [&](DrawItemData&& item) {
    auto* s = std::get_if<ShapeDraw>(&item);
    if (!s) return;
    ++shapes;
    outlined += s->outlineWidth > 0;
    top = std::max(top, s->transform.t.y);
    bottom = std::min(bottom, s->transform.t.y);
    gun = gun || s->kind == ShapeKind::Polygon;
  });
  EXPECT_GE(shapes, 15);
  EXPECT_GE(outlined, shapes - 2) << "every part but the eye is outlined";
  EXPECT_TRUE(gun);
  EXPECT_GT(top - bottom, 5.5f);
  EXPECT_LT(top - bottom, 8.5f);
}

// The aim overlay turns the arms so the gun points at the aim bone, also when flipped.
TEST_P(HeroSkeletons, AimOverlayPointsTheGunAtTheAimBone) {
  SkeletonPlayer p;
  ASSERT_TRUE(p.Initialize(Load(), "basic"));
  p.state()->SetAnimation(0, "run", true);
  p.state()->SetAnimation(2, "aim", true);
  Skeleton& s = *p.skeleton();
  for (float scaleX : {1.0f, -1.0f}) {
    s.scaleX = scaleX;
    Bone& aim = *s.FindBone("aim");
    // Gives 6 for both facings, as -1 * -1 is 1; the skeleton's own flip does the mirroring.
    aim.x = 6 * scaleX * scaleX;  // game code: local x times the horizontal scale, in skeleton space
    aim.y = 9;
    p.Advance(1.0f / 60);
    const Bone& gun = *s.FindBone("gun");
    glm::vec2 toAim = glm::vec2(aim.WorldX(), aim.WorldY()) - glm::vec2(gun.WorldX(), gun.WorldY());
    float wanted = std::atan2(toAim.y, toAim.x) * 180 / 3.14159265f;
    float diff = std::fmod(std::abs(wanted - gun.WorldRotation()), 360.0f);
    // Takes the shorter way round: 179.5 against -179.8 differs by 359.3, which is really 0.7
    // degrees.
    EXPECT_LT(std::min(diff, 360 - diff), 1) << "scaleX " << scaleX;
  }
  p.state()->SetEmptyAnimation(2, 0.1f);
  // Ten frames are about 0.17 s, enough for the 0.1 s fade to finish and the mix to reach exactly
  // 0.
  for (int i = 0; i < 10; ++i) p.Advance(1.0f / 60);
  EXPECT_EQ(s.FindConstraint("aim")->mix, 0) << "without the overlay the arms animate freely";
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroSkeletons,
                         ::testing::Values("hero.lunaShadow", "hero.nova", "hero.sergeantSteel"));

}  // namespace
