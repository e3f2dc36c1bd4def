/*
 * Checks keyframe playback, trigger transitions and integer-picked sprites on one small
 * controller. A world tick starts each animator; explicit Step calls then move time by known
 * amounts, so the expected angles can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/animator/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

std::shared_ptr<AnimatorController> SwayAndShake() {
  auto c = std::make_shared<AnimatorController>();
  c->states.push_back({"Idle", {{0, 0}, {1, 10}, {2, 0}}, true, ""});
  c->states.push_back({"Impact", {{0, 0}, {0.5f, -20}}, false, "Idle"});
  // The empty first field lets the transition fire while Idle is playing, without naming that
  // state.
  c->transitions.push_back({"", "Impact", "Impact"});
  c->transitions.push_back({"", "Idle", "Idle"});
  c->defaultState = "Idle";
  c->spritesByInteger["Flower"] = {{1, "plant/flower1"}, {2, "plant/flower2"}};
  return c;
}

TEST(Animator, TriggersSwitchStatesAndOneShotsReturn) {
  World world;
  world.time().deterministic = true;
  auto* plant = world.CreateObject("plant");
  plant->transform().SetLocalRotation(5);
  auto* animator = plant->AddComponent<Animator>();
  animator->controller = SwayAndShake();
  world.Tick();
  EXPECT_EQ(animator->CurrentState(), "Idle");
  animator->Step(0.5f);
  // Idle climbs from 0 to 10 in one second, so 0.5 s adds 5 to the rest angle of 5.
  EXPECT_NEAR(plant->transform().LocalRotation(), 5 + 5, 0.5f) << "half way to the first key, on top of the rest pose";
  animator->SetTrigger("Impact");
  animator->Step(0.25f);
  EXPECT_EQ(animator->CurrentState(), "Impact");
  EXPECT_FALSE(animator->IsTriggerSet("Impact")) << "the transition used the trigger";
  // Impact starts from its own time zero: 0.25 s of 0.5 s gives -10, so 5 - 10 = -5.
  EXPECT_NEAR(plant->transform().LocalRotation(), 5 - 10, 0.01f);
  // 0.25 + 0.3 = 0.55 s runs past the last key at 0.5 s.
  animator->Step(0.3f);
  EXPECT_EQ(animator->CurrentState(), "Idle") << "a one-shot goes to its next state";
}

TEST(Animator, SpeedScalesPlaybackAndIntegersPickSprites) {
  World world;
  auto* plant = world.CreateObject("plant");
  auto* sprite = plant->AddComponent<SpriteRenderer>();
  auto* animator = plant->AddComponent<Animator>();
  animator->controller = SwayAndShake();
  animator->speed = 0.5f;
  world.Tick();
  animator->Step(1);
  EXPECT_FLOAT_EQ(animator->StateTime(), 0.5f);
  animator->SetInteger("Flower", 2);
  EXPECT_EQ(sprite->spriteId, "plant/flower2");
  EXPECT_EQ(animator->GetInteger("Flower"), 2);
  animator->SetInteger("Flower", 7);
  EXPECT_EQ(sprite->spriteId, "plant/flower2") << "a value without a sprite keeps the picture";
}

}  // namespace
}  // namespace engine
