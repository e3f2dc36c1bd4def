/*
 * Drives an Animator with a small state machine and checks the pose it writes to another object.
 * Triggers and clip ends pick the state, the state's curves are sampled at its time, and the
 * results are laid over the visual's rest rotation and scale. One test steps the animator by hand
 * for exact times; the other lets the world's frames drive it.
 */
#include <gtest/gtest.h>

#include "engine/animator/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// A plant: a looping sway about its rest angle, a one-shot shake on "Impact" that ends back in
// "Idle", and an integer that picks its picture.
std::shared_ptr<AnimatorController> SwayAndShake() {
  auto c = std::make_shared<AnimatorController>();
  c->Parameter("Idle", AnimParameterType::Trigger)
      .Parameter("Impact", AnimParameterType::Trigger)
      .Parameter("Flower", AnimParameterType::Int);
  AnimClip idle;
  idle.loop = true;
  idle.relative = true;
  // The first and last keys are equal, so the loop has no jump. The empty path means the
  // animator's target itself.
  idle.Curve("", AnimProperty::Rotation).Key(0, 0.0f).Key(1, 10.0f).Key(2, 0.0f);
  AnimClip impact;
  impact.relative = true;
  impact.Curve("", AnimProperty::Rotation).Key(0, 0.0f).Key(0.5f, -20.0f);
  impact.Curve("", AnimProperty::Scale).Key(0, glm::vec4(1)).Key(0.5f, glm::vec4(2, 0.5f, 1, 1));
  c->State("Idle", idle);
  c->State("Impact", impact);
  // An empty source state means any state, and ToSelf lets Impact restart while it is already
  // running.
  c->Transition("", "Impact").When("Impact").ToSelf();
  c->Transition("", "Idle").When("Idle").ToSelf();
  // With no condition, this is taken when the impact clip ends, at 0.5.
  c->Transition("Impact", "Idle");
  c->defaultState = "Idle";
  c->spritesByInteger["Flower"] = {{1, "plant/flower1"}, {2, "plant/flower2"}};
  return c;
}

class DecorationAnimator : public ::testing::Test {
 protected:
  DecorationAnimator() {
    world.time().deterministic = true;
    root = world.CreateObject("plant");
    visual = world.CreateObject("visual");
    visual->transform().SetParent(&root->transform(), false);
    // A rest pose other than zero rotation and unit scale shows whether clips are laid over it or
    // replace it.
    visual->transform().SetLocalRotation(5);
    visual->transform().SetLocalScale({2, 3, 1});
    sprite = visual->AddComponent<SpriteRenderer>();
    animator = root->AddComponent<Animator>();
    animator->controller = SwayAndShake();
    animator->target = visual;
  }
  float Rotation() const { return visual->transform().LocalRotation(); }

  World world;
  GameObject* root;
  GameObject* visual;
  SpriteRenderer* sprite;
  Animator* animator;
};

TEST_F(DecorationAnimator, TriggersSwitchStatesAndPosesStayAboutTheRestPose) {
  animator->Step(0);
  EXPECT_TRUE(animator->IsInState("Idle"));
  animator->Step(0.5f);
  EXPECT_NEAR(Rotation(), 5 + 5, 0.01f) << "half way to the first key, on top of the rest pose";
  animator->SetTrigger("Impact");
  // A zero step takes pending transitions without moving time on.
  animator->Step(0);
  EXPECT_TRUE(animator->IsInState("Impact"));
  EXPECT_FALSE(animator->GetBool("Impact")) << "the transition used the trigger";
  // Half way through the shake the rotation offset is -10 and the x scale factor 1.5, on a rest
  // scale of 2.
  animator->Step(0.25f);
  EXPECT_NEAR(Rotation(), 5 - 10, 0.01f);
  EXPECT_NEAR(visual->transform().LocalScale().x, 2 * 1.5f, 0.01f)
      << "scale keys multiply the rest scale";
  EXPECT_NEAR(visual->transform().LocalScale().z, 1, 1e-6f);

  animator->SetTrigger("Impact");
  animator->Step(0);
  EXPECT_NEAR(animator->StateTime(), 0, 1e-6f) << "a second brush starts the shake anew";
  animator->Step(0.5f);
  animator->Step(0);
  EXPECT_TRUE(animator->IsInState("Idle")) << "a one-shot goes back to Idle at its end";

  // "Idle" fired while idling is used up, so it cannot cut a later shake short.
  animator->SetTrigger("Idle");
  animator->Step(0);
  animator->SetTrigger("Impact");
  animator->Step(0.1f);
  animator->Step(0.1f);
  EXPECT_TRUE(animator->IsInState("Impact"));
}

TEST_F(DecorationAnimator, PlaysInTheAnimatePhaseAtItsSpeedAndIntegersPickSprites) {
  animator->speed = 0.5f;
  world.RunFrames(60);
  EXPECT_NEAR(animator->StateTime(), 0.5f, 1e-3f) << "one second of game time at half speed";
  world.time().timeScale = 0;
  world.RunFrames(30);
  EXPECT_NEAR(animator->StateTime(), 0.5f, 1e-3f)
      << "decorations stand still while the game is paused";

  // The sprite changes inside SetInteger, with no step or frame in between.
  animator->SetInteger("Flower", 2);
  EXPECT_EQ(sprite->spriteId, "plant/flower2");
  EXPECT_EQ(animator->GetInteger("Flower"), 2);
  animator->SetInteger("Flower", 7);
  EXPECT_EQ(sprite->spriteId, "plant/flower2") << "a value without a sprite keeps the picture";
}

}  // namespace
}  // namespace engine
