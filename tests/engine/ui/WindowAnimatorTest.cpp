/*
 * Runs a small animator controller on a UI window and checks what its clips do to the window and
 * its badge. WindowController() builds states, clips and transitions, and the fixture hangs them
 * on a window with a CanvasGroup and a child badge. The tests set parameters, step frames and read
 * back state, alpha, position and scale. A parameter moves the state when a frame runs, so a tick
 * separates setting it from checking the transition, while Play() and re-enabling take effect
 * without one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiFixture.h"
#include "engine/animator/Animator.h"

using engine::AnimParameterType;
using engine::AnimProperty;
using engine::ConditionMode;

namespace {

// A window animator: "Hidden" -> (trigger "show") -> "Opening" (slides in, fades, then turns its
// badge on) -> on its own at the end -> "Open" (a looping pulse of the badge) -> (bool "closed")
// -> "Hidden"; any state -> "Alarm" while the int "level" is above 2.
std::shared_ptr<engine::AnimatorController> WindowController() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->Parameter("show", AnimParameterType::Trigger)
      .Parameter("closed", AnimParameterType::Bool)
      .Parameter("level", AnimParameterType::Int);
  engine::AnimClip hidden;
  hidden.Curve("", AnimProperty::Alpha).Key(0, 0.0f);
  c->State("Hidden", hidden);
  engine::AnimClip opening;
  // OutQuad covers 1 - (1 - t)^2 of the way: at 0.25 s of 0.5 s, t is 0.5 and y is -1000 * 0.25 =
  // -250.
  opening.Curve("", AnimProperty::Position)
      .Key(0, glm::vec4(0, -1000, 0, 0), engine::Ease::OutQuad)
      .Key(0.5f, glm::vec4(0));
  opening.Curve("", AnimProperty::Alpha).Key(0, 0.0f).Key(0.5f, 1.0f);
  opening.Curve("Badge", AnimProperty::Active).Key(0, 0.0f).Key(0.4f, 1.0f);
  c->State("Opening", opening);
  engine::AnimClip open;
  open.loop = true;
  open.Curve("Badge", AnimProperty::Scale).Key(0, 1.0f).Key(0.25f, 1.2f).Key(0.5f, 1.0f);
  c->State("Open", open);
  c->State("Alarm");
  c->Transition("Hidden", "Opening").When("show");
  c->Transition("Opening", "Open").ExitTime(1);
  c->Transition("Open", "Hidden").When("closed");
  c->Transition("", "Alarm").When("level", ConditionMode::Greater, 2);
  return c;
}

class WindowAnimatorTest : public UiFixture {
 public:
  // The badge starts inactive, so its later appearance has to come from the Opening clip's curve.
  WindowAnimatorTest() {
    window = Element("window", {0, 0}, {400, 300});
    window->AddComponent<engine::CanvasGroup>();
    badge = Element("Badge", {10, 10}, {50, 50}, window);
    badge->SetActive(false);
    animator = window->AddComponent<engine::Animator>();
    animator->controller = WindowController();
    rect = window->GetComponent<engine::UiRect>();
    group = window->GetComponent<engine::CanvasGroup>();
  }
  // Rounds to whole frames at 60 a second; the 0.5 keeps a product just under a whole number from
  // losing a frame. 0.2 s gives 12 frames.
  void Seconds(float s) { world.RunFrames(static_cast<int>(s * 60 + 0.5f)); }

  engine::GameObject* window;
  engine::GameObject* badge;
  engine::Animator* animator;
  engine::UiRect* rect;
  engine::CanvasGroup* group;
};

TEST_F(WindowAnimatorTest, TriggersDriveStatesWhoseClipsAnimateTheirObjects) {
  world.Tick();
  EXPECT_TRUE(animator->IsInState("Hidden"));
  EXPECT_EQ(group->alpha, 0);
  Seconds(1);
  EXPECT_TRUE(animator->IsInState("Hidden")) << "nothing happens without the trigger";

  animator->SetTrigger("show");
  world.Tick();
  EXPECT_TRUE(animator->IsInState("Opening"));
  EXPECT_FALSE(animator->GetBool("show")) << "the transition used the trigger up";
  Seconds(0.25f);
  EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
  EXPECT_NEAR(rect->anchoredPosition.y, -250, 15)
      << "OutQuad: three quarters of the way at half time";
  EXPECT_FALSE(badge->activeSelf());
  // 15 + 12 frames make 0.45 s: past the badge's key at 0.4 s, short of the clip's end at 0.5 s.
  Seconds(0.2f);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_FALSE(animator->IsStateFinished());
  // Frame 30 lands right on the clip's end, where summed frame times can fall a hair short, so
  // either state is accepted and the next tick settles it.
  Seconds(0.05f);
  EXPECT_TRUE(animator->IsStateFinished() || animator->IsInState("Open"));
  world.Tick();
  EXPECT_TRUE(animator->IsInState("Open")) << "exit time 1 moves on when the clip ends";
  EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 0));

  // The open pulse loops and is never "finished".
  Seconds(0.375f + 0.5f);
  // 53 frames are about 0.88 s, so 0.38 s into the second 0.5 s round: about halfway down from 1.2
  // to 1.0.
  EXPECT_NEAR(badge->transform().LocalScale().x, 1.1f, 0.02f);
  EXPECT_FALSE(animator->IsStateFinished());

  animator->SetBool("closed", true);
  world.Tick();
  EXPECT_TRUE(animator->IsInState("Hidden"));
  EXPECT_EQ(group->alpha, 0);
}

TEST_F(WindowAnimatorTest, AnyStateTransitionsIntegersAndBadNamesAreReported) {
  engine::LogCapture log(world.log());
  animator->SetInteger("level", 2);
  world.Tick();
  EXPECT_TRUE(animator->IsInState("Hidden"));
  animator->SetInteger("level", 3);
  world.Tick();
  EXPECT_TRUE(animator->IsInState("Alarm"));
  Seconds(1);
  EXPECT_TRUE(animator->IsInState("Alarm")) << "no transition from a state to itself";
  EXPECT_EQ(animator->GetInteger("level"), 3);

  animator->SetTrigger("shown");
  animator->SetBool("level", true);
  animator->Play("Nowhere");
  EXPECT_TRUE(log.Contains("Animator 'window': no parameter 'shown' to set"));
  EXPECT_TRUE(log.Contains("Animator 'window': parameter 'level' has another type"));
  EXPECT_TRUE(log.Contains("Animator 'window': no state 'Nowhere' to play"));
  EXPECT_EQ(animator->GetInteger("level"), 3);
  // The start is a fraction of the clip, not seconds. No tick may come before the checks: level is
  // still 3, so a frame would move on to Alarm.
  animator->Play("Open", 0.5f);
  EXPECT_TRUE(animator->IsInState("Open"));
  EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-5f);
}

TEST_F(WindowAnimatorTest, RealTimeAnimatorsRunWhilePausedAndReenablingStartsOver) {
  animator->unscaledTime = true;
  world.time().timeScale = 0;
  animator->SetTrigger("show");
  // 36 frames outlast the 0.5 s Opening clip, although timeScale is 0.
  Seconds(0.6f);
  EXPECT_TRUE(animator->IsInState("Open"));
  animator->unscaledTime = false;
  float before = animator->NormalizedTime();
  Seconds(1);
  EXPECT_EQ(animator->NormalizedTime(), before) << "scaled time stands still";

  window->SetActive(false);
  animator->SetInteger("level", 1);
  window->SetActive(true);
  EXPECT_TRUE(animator->IsInState("Hidden"));
  EXPECT_EQ(animator->GetInteger("level"), 1) << "parameters survive re-enabling";
}

}  // namespace
