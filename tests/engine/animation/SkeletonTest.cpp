/*
 * Poses a skeleton by hand and samples timelines straight from parsed data, without playing an
 * animation. Bone fields such as rotation are local inputs, so the tests call UpdateWorldTransform
 * after changing them and before reading world values. Skin and attachment changes show in the
 * slots at once, and bones and slots go back to the setup pose through separate calls.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationState.h"
#include "engine/animation/Skeleton.h"
#include "tests/engine/animation/TestSkeleton.h"

using namespace engine;

namespace {

TEST(Skeleton, WorldTransformsFollowTheHierarchyAndTheFlip) {
  Skeleton s(animtest::LoadTestSkeleton());
  Bone& arm = *s.FindBone("arm");
  EXPECT_FLOAT_EQ(arm.WorldX(), 1);
  EXPECT_FLOAT_EQ(arm.WorldY(), 1);

  // Turning body by 90 degrees carries arm's offset (1, 0) to (0, 1); added to body's position (0,
  // 1), that gives (0, 2).
  s.FindBone("body")->rotation = 90;
  s.UpdateWorldTransform();
  EXPECT_NEAR(arm.WorldX(), 0, 1e-5);
  EXPECT_NEAR(arm.WorldY(), 2, 1e-5);
  EXPECT_NEAR(arm.WorldRotation(), 90, 1e-4);
  EXPECT_NEAR(arm.WorldToLocal({0, 3}).x, 1, 1e-5) << "one unit along the arm";

  s.SetBonesToSetupPose();
  s.scaleX = -1;
  s.UpdateWorldTransform();
  EXPECT_FLOAT_EQ(arm.WorldX(), -1);
  // Half a turn may come out as 180 or -180, so the sign is dropped.
  EXPECT_NEAR(std::abs(arm.WorldRotation()), 180, 1e-4) << "a flipped arm points left";
  EXPECT_EQ(s.FindBone("nope"), nullptr);
  EXPECT_EQ(s.FindSlot("nope"), nullptr);
}

TEST(Skeleton, SkinSwitchKeepsShownAttachmentsAndFallsBackToDefault) {
  Skeleton s(animtest::LoadTestSkeleton());
  Slot& gun = *s.FindSlot("gun");
  EXPECT_EQ(gun.attachment->spriteId, "gun_default");
  EXPECT_TRUE(s.SetSkin("gold"));
  EXPECT_EQ(gun.attachment->spriteId, "gun_gold");
  EXPECT_EQ(s.FindSlot("body")->attachment->kind, AttachmentKind::Rect) << "from the default skin";
  EXPECT_FALSE(s.SetSkin("missing"));
  EXPECT_EQ(s.CurrentSkin()->Name(), "gold") << "an unknown skin changes nothing";
  // A null skin leaves only the default one to supply attachments.
  s.SetSkin(std::shared_ptr<const Skin>());
  EXPECT_EQ(gun.attachment->spriteId, "gun_default");
}

TEST(Skeleton, SetupPoseRestoresBonesSlotsAndAttachments) {
  Skeleton s(animtest::LoadTestSkeleton());
  s.FindBone("arm")->rotation = 33;
  s.FindBone("arm")->scaleY = 3;
  s.FindSlot("arm")->color = Color::Black();
  ASSERT_TRUE(s.SetAttachment("arm", "fist"));
  EXPECT_FALSE(s.SetAttachment("arm", "missing"));
  EXPECT_FALSE(s.SetAttachment("missing", "fist"));
  // An empty name clears the slot and counts as success, unlike an unknown name.
  ASSERT_TRUE(s.SetAttachment("gun", ""));
  EXPECT_EQ(s.FindSlot("gun")->attachment, nullptr);

  s.SetBonesToSetupPose();
  EXPECT_EQ(s.FindBone("arm")->rotation, 0);
  EXPECT_EQ(s.FindSlot("arm")->attachmentName, "fist") << "bones only";
  s.SetSlotsToSetupPose();
  EXPECT_EQ(s.FindSlot("arm")->attachmentName, "arm");
  // The alpha byte 0x80 of #FF000080 is 128 out of 255.
  EXPECT_EQ(s.FindSlot("arm")->color, Color::Rgb(0xFF0000, 128 / 255.0f));
  EXPECT_NE(s.FindSlot("gun")->attachment, nullptr);
}

TEST(Timelines, LinearAndSteppedKeys) {
  auto data = animtest::LoadTestSkeleton();
  const Animation& step = *data->FindAnimation("step");
  EXPECT_FLOAT_EQ(step.duration, 1);
  const BoneTimeline* move = nullptr;
  for (const BoneTimeline& tl : step.bones)
    if (tl.property == BoneProperty::Translate) move = &tl;
  ASSERT_NE(move, nullptr);
  float x, y;
  move->Sample(0.9f, x, y);  // stepped: holds the first key until the second
  EXPECT_FLOAT_EQ(x, 0);
  move->Sample(1.0f, x, y);
  EXPECT_FLOAT_EQ(x, 2);
  const Animation& raise = *data->FindAnimation("raise");
  // A quarter of the way from 0 to 90 degrees is 22.5; a rotation's angle comes back in x.
  raise.bones[0].Sample(0.25f, x, y);
  EXPECT_FLOAT_EQ(x, 22.5f);
  raise.bones[0].Sample(5, x, y);
  EXPECT_FLOAT_EQ(x, 90) << "the last key holds";
  ASSERT_EQ(raise.events.size(), 2u);
  // The file lists hit at 0.5 before other at 0.25.
  EXPECT_EQ(raise.events[0].Name(), "other") << "events are sorted by time";
  EXPECT_EQ(raise.events[1].intValue, 7) << "a key overrides the declared value";
  EXPECT_EQ(raise.events[1].stringValue, "pow") << "and inherits the others";
}

}  // namespace
