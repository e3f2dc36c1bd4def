/*
 * Checks how game state names become animations on a skeleton's tracks, and how skeleton events
 * are passed on to the game. SkeletonAnimationHandle looks a state up in its list, picks a direct
 * change or an authored transition, and hands back the target's track entry, or null if nothing
 * new was started. AnimationSkeletonEvent listens on the same actor and forwards the events it
 * lists. The tests step frames and read the tracks, the arm bone and the forwarded names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/animation/AnimationSkeletonEvent.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "tests/engine/animation/TestSkeleton.h"

using namespace engine;
using Tessary::AnimationUtilities::AnimationSkeletonEvent;
using Tessary::AnimationUtilities::SkeletonAnimationHandle;
using Tessary::AnimationUtilities::StringToHash;

namespace {

// An actor with the probe skeleton: states idle -> rest, lift -> raise, hold -> up (and a second
// "idle" entry that must never count); a transition rest -> up through raise.
class HandleTest : public ::testing::Test {
 protected:
  HandleTest() {
    world.time().deterministic = true;
    // Created inactive and switched on at the end of the constructor, so the components become
    // active with their lists and handler already in place.
    actor = world.CreateObject("actor", nullptr, false);
    anim = actor->AddComponent<SkeletonAnimation>();
    anim->Initialize(animtest::LoadTestSkeleton());
    handle = actor->AddComponent<SkeletonAnimationHandle>();
    handle->statesAndAnimations = {{"idle", "rest"}, {"lift", "raise"}, {"hold", "up"},
                                   {"idle", "up"}, {"broken", ""}};
    relay = actor->AddComponent<AnimationSkeletonEvent>();
    // Two entries for one event on purpose: "hit" must still be forwarded once.
    relay->events = {{"Hit", "hit"}, {"Hit again", "hit"}};
    relay->OnAction.Add(Delegate<void(const std::string&)>::From(
        [this](const std::string& name) { forwarded.push_back(name); }));
    actor->SetActive(true);
  }
  // From, to and the one played in between, given as animation names and not state names.
  void WithTransition() { handle->transitions = {{"rest", "up", "raise"}}; }
  AnimationState& State() { return *anim->state(); }
  float ArmRotation() { return anim->skeleton()->FindBone("arm")->rotation; }

  World world;
  GameObject* actor = nullptr;
  SkeletonAnimation* anim = nullptr;
  SkeletonAnimationHandle* handle = nullptr;
  AnimationSkeletonEvent* relay = nullptr;
  std::vector<std::string> forwarded;
};

TEST_F(HandleTest, LoopingStateAlreadyPlayingIsNotRestarted) {
  TrackEntryPtr first = handle->PlayAnimationForState("idle", 0, true, true);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->animation->name, "rest") << "the first of two entries named idle wins";
  world.RunFrames(10);
  // Null here means "already looping", the same value a missing state gives, so a caller can't
  // tell the two apart by the result.
  EXPECT_EQ(handle->PlayAnimationForState("idle", 0, true, true), nullptr);
  EXPECT_EQ(State().GetCurrent(0), first.get());
  EXPECT_GT(first->trackTime, 0.1f);

  TrackEntryPtr again = handle->PlayAnimationForState("idle", 0, false, true);
  ASSERT_TRUE(again) << "a non-looping request always restarts";
  EXPECT_NE(again, first);
  EXPECT_EQ(again->trackTime, 0);
  EXPECT_EQ(handle->PlayAnimationForState(StringToHash("idle"), 0, false, true)->animation->name,
            "rest")
      << "the hash overload finds the same entry";
}

TEST_F(HandleTest, MissingStatesPlayNothingAndKeepTheTarget) {
  handle->PlayAnimationForState("hold", 0, true, true);
  const Animation* target = handle->TargetAnimation();
  ASSERT_NE(target, nullptr);
  // "Idle" differs from the listed "idle" in case alone and must not match.
  for (const char* name : {"", "Idle", "missing", "broken"}) {
    EXPECT_EQ(handle->PlayAnimationForState(name, 0, true, true), nullptr) << '"' << name << '"';
    EXPECT_EQ(handle->TargetAnimation(), target);
  }
  EXPECT_EQ(State().GetCurrent(0)->animation, target);
  EXPECT_EQ(handle->GetAnimationForState(StringToHash("nope")), nullptr);
}

TEST_F(HandleTest, AuthoredTransitionPlaysOnceBeforeTheTarget) {
  WithTransition();
  handle->PlayAnimationForState("idle", 0, true, true);
  world.RunFrames(5);
  TrackEntryPtr entry = handle->PlayAnimationForState("hold", 0, false, true);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->animation->name, "up") << "the entry returned is the target's";
  EXPECT_EQ(State().GetCurrent(0)->animation->name, "raise");
  int completed = 0;
  entry->onComplete.Add(Delegate<void(TrackEntry&)>::From([&](TrackEntry&) { ++completed; }));
  // The 61st frame steps past the end of raise, so the queued target has taken over but has not
  // completed yet.
  world.RunFrames(61);  // raise lasts 1 s
  EXPECT_EQ(State().GetCurrent(0), entry.get());
  EXPECT_EQ(completed, 0);
  world.RunFrames(61);
  EXPECT_EQ(completed, 1) << "fires at the end of the target, not of the transition";

  // Without a matching transition the target is set directly.
  TrackEntryPtr lift = handle->PlayAnimationForState("lift", 0, false, true);
  ASSERT_TRUE(lift);
  EXPECT_EQ(State().GetCurrent(0), lift.get());
  EXPECT_EQ(lift->Next(), nullptr);
}

TEST_F(HandleTest, AutoTransitionOffCutsTheTrackInsteadOfMixing) {
  auto stateData = std::make_shared<AnimationStateData>(anim->skeleton()->DataShared());
  stateData->defaultMix = 0.5f;
  // Initialising again is what puts the 0.5 s default mix into use; the handle then plays on the
  // new animation state.
  anim->Initialize(anim->skeleton()->DataShared(), stateData);
  for (bool autoTransition : {true, false}) {
    handle->PlayAnimationForState("idle", 0, true, true);
    world.RunFrames(60);
    std::vector<std::string> ended;
    State().onEnd.Add(Delegate<void(TrackEntry&)>::From(
        [&](TrackEntry& e) { ended.push_back(e.animation->name); }));
    TrackEntryPtr e = handle->PlayAnimationForState("hold", 0, true, autoTransition);
    ASSERT_TRUE(e);
    if (autoTransition) {
      EXPECT_TRUE(ended.empty());
      // 15 frames are 0.25 s, half of the mix, so the arm is halfway to the 90 degrees of "up".
      world.RunFrames(15);
      EXPECT_NEAR(ArmRotation(), 45, 1.5) << "mixed over half a second";
    } else {
      EXPECT_EQ(ended, (std::vector<std::string>{"rest"})) << "cut at once";
      EXPECT_EQ(e->MixingFrom(), nullptr);
      world.RunFrames(1);
      EXPECT_NEAR(ArmRotation(), 90, 1e-3);
    }
    // The listener refers to this pass's `ended`, which dies with the loop body. It has to go
    // before the tracks are cleared, and before the next pass adds its own.
    State().onEnd.Clear();
    State().ClearTracks();
  }
}

TEST_F(HandleTest, SetFlipTurnsOnlyTheSkeleton) {
  Skeleton& s = *anim->skeleton();
  handle->SetFlip(-0.2f);
  EXPECT_EQ(s.scaleX, -1);
  // Tested while facing -1, since from the starting scale a reset to 1 would look the same as
  // keeping it.
  handle->SetFlip(0);
  EXPECT_EQ(s.scaleX, -1) << "0 keeps the facing";
  handle->SetFlip(5);
  EXPECT_EQ(s.scaleX, 1);
  EXPECT_EQ(actor->transform().LocalScale().x, 1);
}

TEST_F(HandleTest, OneShotAlwaysUsesTrackZeroAndReturnsToTheTarget) {
  handle->PlayAnimationForState("hold", 0, true, true);
  // Track 2 is asked for, yet the one-shot lands on track 0 and track 2 stays empty.
  handle->PlayOneShot("lift", 2);
  EXPECT_EQ(State().GetCurrent(2), nullptr);
  ASSERT_NE(State().GetCurrent(0), nullptr);
  EXPECT_EQ(State().GetCurrent(0)->animation->name, "raise");
  // raise lasts 1 s, so after 70 frames the looping target is back.
  world.RunFrames(70);
  EXPECT_EQ(State().GetCurrent(0)->animation->name, "up");
  EXPECT_TRUE(State().GetCurrent(0)->loop);
  handle->PlayAnimationOnShoot(StringToHash("nothing"), 0);
  EXPECT_EQ(State().GetCurrent(0)->animation->name, "up");
}

TEST_F(HandleTest, OnlyListedEventsReachTheGameOnceEach) {
  handle->PlayAnimationForState("lift", 0, true, true);  // keys "other" at 0.25 and "hit" at 0.5
  // 65 frames are about 1.08 s of a 1 s loop: "hit" passes at 0.5 s and is next due at 1.5 s.
  world.RunFrames(65);
  EXPECT_EQ(forwarded, (std::vector<std::string>{"hit"}));
  EXPECT_EQ(relay->GetEventTypeFromName("other"), "");
  EXPECT_EQ(relay->GetEventTypeFromName("hit"), "hit");

  relay->SetEnabled(false);
  // These frames run to about 2.08 s, so the "hit" at 1.5 s is dropped and not kept for later. The
  // next 60 reach 3.08 s and add the one at 2.5 s, which makes two.
  world.RunFrames(60);
  EXPECT_EQ(forwarded.size(), 1u) << "a disabled relay forwards nothing";
  relay->SetEnabled(true);
  world.RunFrames(60);
  EXPECT_EQ(forwarded.size(), 2u);
}

}  // namespace
