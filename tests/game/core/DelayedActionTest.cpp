/*
 * Tests actions that run after a delay on behalf of an owner component, on game time, on real time
 * or at the end of a frame. The fixture fixes the frame length, so delays are checked by counting
 * frames, and a shared counter shows how often an action ran. Changes to the owner or the time
 * scale show what cancels or holds a waiting action.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "game/core/Extentions.h"
#include "game/core/Yielder.h"

using Tessary::Utilities::Extentions;
using Tessary::Utilities::Yielder;

namespace {

class Owner : public engine::Behaviour {
 public:
  void LateUpdate() override { order.push_back("late"); }
  std::vector<const char*> order;
};

struct DelayedActionFixture : ::testing::Test {
  DelayedActionFixture() {
    world.time().deterministic = true;  // 1/60 s frames
    world.log().SetConsoleOutput(false);
    object = world.CreateObject("owner");
    owner = object->AddComponent<Owner>();
  }
  engine::World world;
  // Declared after the world whose log it captures, so it is destroyed before it.
  engine::LogCapture captured{world.log()};
  engine::GameObject* object;
  Owner* owner;
  int runs = 0;
  Extentions::Action Count() {
    return [this] { ++runs; };
  }
};

// One second is 60 frames. Checking at 59 and 61 leaves a frame on either side for rounding in the
// summed frame times, and the last 120 frames show that the action does not repeat.
TEST_F(DelayedActionFixture, RunsAfterTheScaledDelay) {
  EXPECT_TRUE(Extentions::StartDelayAction(owner, 1.0f, Count()));
  world.RunFrames(59);
  EXPECT_EQ(runs, 0);
  world.RunFrames(2);
  EXPECT_EQ(runs, 1);
  world.RunFrames(120);
  EXPECT_EQ(runs, 1);
}

TEST_F(DelayedActionFixture, InactiveOrDeactivatedOwnersNeverRunTheAction) {
  engine::GameObject* parent = world.CreateObject("parent");
  auto* child = world.CreateObject("child", parent)->AddComponent<Owner>();
  parent->SetActive(false);
  object->SetActive(false);
  EXPECT_FALSE(Extentions::StartDelayAction(owner, 0.5f, Count()));
  // The child was never switched off itself; its inactive parent is enough for the start to be
  // refused.
  EXPECT_FALSE(Extentions::StartDelayActionUnscaleTime(child, 0.5f, Count()));
  EXPECT_FALSE(Extentions::StartDelayAction(nullptr, 0.5f, Count()));
  EXPECT_TRUE(captured.Lines().empty()) << "an inactive owner is skipped quietly";

  object->SetActive(true);
  parent->SetActive(true);
  Extentions::StartDelayAction(owner, 0.5f, Count());
  Extentions::StartDelayActionUnscaleTime(child, 0.5f, Count());
  world.RunFrames(10);
  // Ten frames are about 0.17 s, so both actions are still waiting. Switching off and on again
  // between two frames is enough to drop them, and reactivation does not bring them back.
  object->SetActive(false);
  parent->SetActive(false);
  object->SetActive(true);
  parent->SetActive(true);
  world.RunFrames(120);
  EXPECT_EQ(runs, 0);
}

TEST_F(DelayedActionFixture, DestroyedOwnerDropsTheAction) {
  Extentions::StartDelayAction(owner, 0.5f, Count());
  Extentions::StartDelayActionUnscaleTime(owner, 0.5f, Count());
  // One frame runs first, so the owner is destroyed while both actions are already waiting.
  world.Tick();
  world.Destroy(object);
  world.RunFrames(60);
  EXPECT_EQ(runs, 0);
}

TEST_F(DelayedActionFixture, PausedTimeHoldsScaledActionsButNotUnscaledOnes) {
  int unscaledRuns = 0;
  world.time().timeScale = 0;
  Extentions::StartDelayAction(owner, 2.0f, Count());
  Extentions::StartDelayActionUnscaleTime(owner, 2.0f, [&] { ++unscaledRuns; });
  world.RunFrames(119);
  EXPECT_EQ(unscaledRuns, 0);
  world.RunFrames(2);
  EXPECT_EQ(unscaledRuns, 1) << "two real seconds went by";
  world.RunFrames(300);
  EXPECT_EQ(runs, 0) << "no game time went by";
  world.time().timeScale = 1;
  // The scaled action made no progress in the 421 paused frames, so it needs its full two seconds,
  // 120 frames, from here.
  world.RunFrames(121);
  EXPECT_EQ(runs, 1);
}

TEST_F(DelayedActionFixture, EndOfFrameActionRunsAfterLateUpdateOfTheSameFrame) {
  Extentions::StartActionEndOfFrame(owner, [this] { owner->order.push_back("end"); });
  world.Tick();
  EXPECT_EQ(owner->order, (std::vector<const char*>{"late", "end"}));
  world.Tick();
  // The second frame adds just another "late", which shows that the end-of-frame action ran once.
  EXPECT_EQ(owner->order.size(), 3u);
}

TEST_F(DelayedActionFixture, YielderSharesOneWaitPerDurationAndClock) {
  const engine::Wait& a = Yielder::Get(0.5f);
  EXPECT_EQ(&a, &Yielder::Get(0.5f));
  EXPECT_NE(&a, &Yielder::Get(0.25f));
  EXPECT_FLOAT_EQ(a.seconds, 0.5f);
  const engine::WaitRealtime& r = Yielder::GetRealTime(0.5f);
  EXPECT_EQ(&r, &Yielder::GetRealTime(0.5f));
  EXPECT_FLOAT_EQ(r.seconds, 0.5f);
  // The entries are 0.5 and 0.25; the real-time wait is not counted among them.
  EXPECT_EQ(world.Get<Yielder::Cache>().yields.size(), 2u);
}

TEST_F(DelayedActionFixture, TheRoutinesCanBeStartedDirectly) {
  owner->StartRoutine(Extentions::Delay(Count(), 0.1f));
  owner->StartRoutine(Extentions::DelayUnscaleTime(Count(), 0.1f));
  owner->StartRoutine(Extentions::DelayEndOfFrame(Count()));
  // A null action waits like the others and then calls nothing, so the final count is 3.
  owner->StartRoutine(Extentions::Delay(nullptr, 0.1f));
  world.Tick();
  // Just the end-of-frame routine is done after one frame; 0.1 s takes 6.
  EXPECT_EQ(runs, 1);
  world.RunFrames(7);
  EXPECT_EQ(runs, 3);
}

}  // namespace
