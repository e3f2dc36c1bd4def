/*
 * Checks the components that play a skeleton in a world: SkeletonAnimation for scene objects and
 * SkeletonGraphic for the canvas. Tests step a deterministic world, then read bone rotations or
 * the draw list that the frame produced. They cover time scaling, placement, colours, and
 * callbacks that remove skeletons during the update. AnimationSystem's count shows which scene
 * skeletons are still being updated.
 */
#include <gtest/gtest.h>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "tests/engine/animation/TestSkeleton.h"

using namespace engine;

namespace {

class SkeletonAnimationTest : public ::testing::Test {
 protected:
  SkeletonAnimationTest() {
    world.time().deterministic = true;
    go = world.CreateObject("hero");
    // Moved off the origin so that drawn positions reveal whether the object's transform was
    // applied.
    go->transform().SetLocalPosition({10, 0, 0});
    anim = go->AddComponent<SkeletonAnimation>();
    anim->Initialize(animtest::LoadTestSkeleton());
  }
  World world;
  GameObject* go = nullptr;
  SkeletonAnimation* anim = nullptr;
};

TEST_F(SkeletonAnimationTest, AdvancesWithWorldTimeAndStopsWhenDisabled) {
  anim->state()->SetAnimation(0, "raise", false);
  world.RunFrames(30);
  EXPECT_NEAR(anim->skeleton()->FindBone("arm")->rotation, 45, 0.01);
  world.time().timeScale = 0.5f;
  // The first 30 frames are half a second of "raise", or 45 degrees; these 30 at half speed add a
  // quarter second, or 22.5, giving 67.5.
  world.RunFrames(30);
  EXPECT_NEAR(anim->skeleton()->FindBone("arm")->rotation, 67.5, 0.01);
  anim->SetEnabled(false);
  world.RunFrames(30);
  EXPECT_NEAR(anim->skeleton()->FindBone("arm")->rotation, 67.5, 0.01);
  // A disabled component leaves the system altogether and is not merely skipped in each update.
  EXPECT_EQ(world.Get<AnimationSystem>().Count(), 0u);
}

TEST_F(SkeletonAnimationTest, DrawsAttachmentsInSlotOrderAtTheObject) {
  // No animation has been set, so this frame draws the set-up pose.
  world.Tick();
  const auto& items = world.LastDrawList().world;
  ASSERT_EQ(items.size(), 3u);
  const auto& body = std::get<ShapeDraw>(items[0].data);
  EXPECT_EQ(body.kind, ShapeKind::Rect);
  EXPECT_FLOAT_EQ(body.transform.t.x, 10);
  EXPECT_FLOAT_EQ(body.transform.t.y, 1);
  EXPECT_FLOAT_EQ(body.cornerRadius, 0.2f);
  const auto& arm = std::get<ShapeDraw>(items[1].data);
  EXPECT_EQ(arm.kind, ShapeKind::Ellipse);
  EXPECT_FLOAT_EQ(arm.transform.t.x, 11.5f) << "bone at 11, attachment offset 0.5 along it";
  EXPECT_NEAR(arm.fill.a, 128 / 255.0f, 1e-4) << "slot colour multiplies";
  EXPECT_EQ(std::get<SpriteDraw>(items[2].data).spriteId, "gun_default");

  // Flipped, the arm hangs on the other side of the object.
  anim->skeleton()->scaleX = -1;
  world.Tick();
  // The arm was drawn 1.5 right of the object at 10, so mirrored it belongs 1.5 to the left, at
  // 8.5.
  EXPECT_FLOAT_EQ(std::get<ShapeDraw>(world.LastDrawList().world[1].data).transform.t.x, 8.5f);
}

TEST_F(SkeletonAnimationTest, ColourOverridesTintAndWhiten) {
  ColorOverrides o;
  // A white dark tint lifts even black to white, which turns the shapes into a plain silhouette,
  // while the main tint's alpha fades them.
  o.SetColor(ColorOverrides::kDarkTint, Color::White());
  o.SetColor(ColorOverrides::kMainTint, {1, 1, 1, 0.3f});
  anim->SetColorOverrides(o);
  world.Tick();
  const auto& items = world.LastDrawList().world;
  const auto& body = std::get<ShapeDraw>(items[0].data);
  EXPECT_NEAR(body.fill.r, 1, 1e-5) << "grey becomes white";
  EXPECT_NEAR(body.outline.r, 1, 1e-5) << "so does the dark outline";
  EXPECT_NEAR(body.fill.a, 0.3f, 1e-5);
  const auto& gun = std::get<SpriteDraw>(items[2].data);
  // Shapes receive the finished colour, but a sprite carries the dark colour along in its draw
  // item.
  EXPECT_EQ(gun.darkColor, Color::White());
  EXPECT_NEAR(gun.color.a, 0.3f, 1e-5);
}

TEST_F(SkeletonAnimationTest, CallbacksMayDisableOrDestroyTheirSkeleton) {
  GameObject* other = world.CreateObject("other");
  auto* second = other->AddComponent<SkeletonAnimation>();
  second->Initialize(animtest::LoadTestSkeleton());
  TrackEntryPtr e = anim->state()->SetAnimation(0, "raise", false);
  // Runs while the system is updating its skeletons: it switches off another one and destroys its
  // own object at once, so the update may not rely on either still being there.
  e->onEvent.Add(Delegate<void(TrackEntry&, const Event&)>::From([&](TrackEntry&, const Event&) {
    second->SetEnabled(false);
    world.DestroyImmediate(go);
  }));
  // A third re-creates its skeleton from inside a callback of the state being replaced.
  auto* third = world.CreateObject("third")->AddComponent<SkeletonAnimation>();
  third->Initialize(animtest::LoadTestSkeleton());
  third->state()->SetAnimation(0, "raise", true)->onEvent.Add(
      Delegate<void(TrackEntry&, const Event&)>::From([&](TrackEntry&, const Event&) {
        // Replaces the state whose notice is still being sent, so the old state has to stay alive
        // until that call returns.
        third->Initialize(animtest::LoadTestSkeleton());
        third->state()->SetAnimation(0, "up", true);
      }));
  // Forty frames are about 0.67 seconds, enough to reach the events in "raise". Afterwards only
  // the third skeleton is left, hence a count of 1.
  world.RunFrames(40);
  EXPECT_EQ(world.Find("hero"), nullptr);
  EXPECT_EQ(third->state()->GetCurrent(0)->animation->name, "up");
  EXPECT_EQ(world.Get<AnimationSystem>().Count(), 1u);
}

TEST(SkeletonGraphic, DrawsAtItsElementInTheCanvasYDownAndFollowsRealTime) {
  World world;
  world.time().deterministic = true;
  auto* g = world.CreateObject("portrait")->AddComponent<SkeletonGraphic>();
  g->Initialize(animtest::LoadTestSkeleton());
  g->scale = 100;
  g->color = {1, 1, 1, 0.5f};
  g->state()->SetAnimation(0, "raise", true);
  world.time().timeScale = 0;  // menus animate while the game is paused
  // With the time scale at 0 these frames add no scaled time, so the 45 degrees can only come from
  // half a second of real time.
  world.RunFrames(30);
  EXPECT_NEAR(g->skeleton()->FindBone("arm")->rotation, 45, 0.01);
  DrawList list;
  UiNode node;
  node.affine = Affine2::Translation({960, 800});
  // Called directly with a hand-made node, so the expected numbers depend only on the node, the
  // scale and the opacity passed here.
  g->DrawUi(list, node, 0.5f);
  ASSERT_EQ(list.canvas.size(), 3u);
  const auto& body = std::get<ShapeDraw>(list.canvas[0].data);
  EXPECT_FLOAT_EQ(body.transform.t.x, 960);
  // The body sits one unit above the root; canvas y grows downwards, so 800 minus 1 times 100
  // gives 700.
  EXPECT_FLOAT_EQ(body.transform.t.y, 700) << "one unit up is 100 reference units up the screen";
  EXPECT_NEAR(body.fill.a, 0.25f, 1e-5) << "colour and group opacity multiply";
}

}  // namespace
