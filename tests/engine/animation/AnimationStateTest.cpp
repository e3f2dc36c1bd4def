/*
 * Checks how AnimationState plays, mixes, queues and ends animations on numbered tracks. The
 * fixture loads a test skeleton and writes the state's notices to a journal, so tests can compare
 * both the resulting pose and the exact order of notices. Run imitates the game loop: Update
 * advances time, then Apply poses the skeleton. The arm's rotation is the usual probe: "rest"
 * holds it at 0 degrees, "up" at 90, and "raise" turns it from 0 to 90 in one second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/animation/Skeleton.h"
#include "tests/engine/animation/TestSkeleton.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// A skeleton and its state, with every notice of the state written to a journal.
class AnimationStateTest : public ::testing::Test {
 protected:
  AnimationStateTest()
      : data(animtest::LoadTestSkeleton()),
        stateData(std::make_shared<AnimationStateData>(data)),
        skeleton(data),
        state(stateData) {
    auto name = [](TrackEntry& e) { return e.animation->name; };
    state.onStart.Add(Delegate<void(TrackEntry&)>::From([this, name](TrackEntry& e) { journal.push_back("start " + name(e)); }));
    state.onEnd.Add(Delegate<void(TrackEntry&)>::From([this, name](TrackEntry& e) { journal.push_back("end " + name(e)); }));
    state.onComplete.Add(Delegate<void(TrackEntry&)>::From([this, name](TrackEntry& e) { journal.push_back("complete " + name(e)); }));
    state.onEvent.Add(Delegate<void(TrackEntry&, const Event&)>::From(
        [this](TrackEntry&, const Event& ev) { journal.push_back("event " + ev.Name()); }));
  }

  // Frames of `dt` until `seconds` have passed, applying after each like the component does.
  void Run(float seconds, float dt = 0.125f) {
    // The small tolerance stops rounding in the sum from adding a frame. The default step of 0.125
    // is exact in binary, so Run(0.25f) is exactly two frames.
    for (float t = 0; t < seconds - 1e-6f; t += dt) {
      state.Update(dt);
      state.Apply(skeleton);
    }
  }
  float ArmRotation() { return skeleton.FindBone("arm")->rotation; }

  std::shared_ptr<const SkeletonData> data;
  std::shared_ptr<AnimationStateData> stateData;
  // The order of these members matters: skeleton is built from data and state from stateData,
  // which itself needs data, and members are initialised in declaration order.
  Skeleton skeleton;
  AnimationState state;
  Journal journal;
};

TEST_F(AnimationStateTest, MixBlendsFromTheOldAnimationAndEndsItWhenDone) {
  state.SetAnimation(0, "rest", true);
  Run(0.25f);
  // The mix is looked up when the next animation is set, so it has to be stored before that call.
  stateData->SetMix("rest", "up", 1.0f);
  TrackEntryPtr up = state.SetAnimation(0, "up", true);
  ASSERT_TRUE(up);
  EXPECT_FLOAT_EQ(up->mixDuration, 1.0f) << "per-pair mix";
  Run(0.5f);
  EXPECT_NEAR(ArmRotation(), 45, 1e-3) << "half way through the mix";
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "end rest"), 0);
  Run(0.5f);
  EXPECT_NEAR(ArmRotation(), 90, 1e-3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "end rest"), 0);
  Run(0.125f);  // ends on the frame after it was last applied
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "end rest"), 1);
  EXPECT_EQ(up->MixingFrom(), nullptr);

  stateData->defaultMix = 0;
  // Only the pair from "rest" to "up" has a mix of its own; this opposite direction falls back to
  // the default of 0.
  state.SetAnimation(0, "rest", true);
  state.Update(0.125f);
  state.Apply(skeleton);
  EXPECT_NEAR(ArmRotation(), 0, 1e-3) << "no mix by default: the new pose at once";
}

TEST_F(AnimationStateTest, TrackOneOverlaysOnlyWhatItKeysAndGameBonesStay) {
  skeleton.FindBone("aim")->x = 5;  // placed by game code, keyed by nothing
  state.SetAnimation(0, "step", true);
  state.SetAnimation(1, "up", true);
  Run(0.25f);
  EXPECT_NEAR(ArmRotation(), 90, 1e-3);
  EXPECT_FLOAT_EQ(skeleton.FindBone("body")->scaleX, 2) << "track 0 still poses the body";
  EXPECT_FLOAT_EQ(skeleton.FindBone("aim")->x, 5);
  state.SetEmptyAnimation(1, 0.5f);
  // Half of the 0.5 second mix has passed, so the arm is half way from 90 back to 0.
  Run(0.25f);
  EXPECT_NEAR(ArmRotation(), 45, 1e-3) << "unkeyed below, the arm mixes out to its set-up pose";
  Run(0.5f);
  EXPECT_EQ(state.GetCurrent(1), nullptr) << "the empty animation empties the track";
  EXPECT_NEAR(ArmRotation(), 0, 1e-3);

  // Keyed below, an overlay mixes out to what the lower track shows.
  state.SetAnimation(0, "raise", false);
  state.SetAnimation(1, "up", true);
  Run(0.5f);
  state.SetEmptyAnimation(1, 0.5f);
  // By now "raise" has played its full second and the overlay's 0.5 second mix is over, so the arm
  // must show the 90 of track 0 and not the set-up pose of 0.
  Run(0.5f);
  EXPECT_NEAR(ArmRotation(), 90, 1e-3) << "raise has reached its end pose";
  EXPECT_FLOAT_EQ(skeleton.FindBone("aim")->x, 5);
}

TEST_F(AnimationStateTest, QueuedEntriesStartWhenThePreviousCompletes) {
  state.SetAnimation(0, "raise", false);  // 1 s
  // A delay of 0 means after the previous animation, so it is turned into the one second length of
  // "raise".
  TrackEntryPtr up = state.AddAnimation(0, "up", true, 0);
  TrackEntryPtr later = state.AddAnimation(0, "rest", false, 0.5f);
  EXPECT_FLOAT_EQ(up->delay, 1);
  EXPECT_FLOAT_EQ(later->delay, 0.5f);
  Run(0.875f);
  EXPECT_EQ(state.GetCurrent(0)->animation->name, "raise");
  Run(0.125f);
  EXPECT_EQ(state.GetCurrent(0), up.get());
  EXPECT_NEAR(ArmRotation(), 90, 1e-3);
  Run(0.5f);
  EXPECT_EQ(state.GetCurrent(0), later.get()) << "a positive delay counts the previous entry's time";
  // The new entry starts before the old one reports completion and end: "start up" comes first
  // although "complete raise" belongs to the earlier entry.
  EXPECT_EQ(journal, (Journal{"start raise", "event other", "event hit", "start up", "complete raise",
                              "end raise", "start rest"}));

  // Setting an animation drops the queue: queued entries that never started get no notices.
  journal.clear();
  state.AddAnimation(0, "up", false, 0);
  // "up" is still waiting behind "rest" when this call replaces both, so two further seconds must
  // pass without its start notice.
  state.SetAnimation(0, "raise", false);
  Run(2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "start up"), 0);
}

TEST_F(AnimationStateTest, CompleteFiresEachLoopAndEventsCarryTheirValues) {
  std::vector<int> ints;
  TrackEntryPtr e = state.SetAnimation(0, "raise", true);
  e->onEvent.Add(Delegate<void(TrackEntry&, const Event&)>::From([&](TrackEntry&, const Event& ev) {
    if (ev.Name() == "hit") ints.push_back(ev.intValue);
  }));
  int completes = 0;
  e->onComplete.Add(Delegate<void(TrackEntry&)>::From([&](TrackEntry&) { ++completes; }));
  Run(3.5f);
  // In 3.5 seconds the one second loop ends three times, but the fourth pass already reaches
  // "hit", which gives four values against three completions.
  EXPECT_EQ(completes, 3);
  EXPECT_EQ(ints, (std::vector<int>{7, 7, 7, 7}));
  // The entry's own listeners and the state's listeners both hear each completion.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "complete raise"), 3);

  // A frame that spans a loop end still reports the events of both loops, in order.
  journal.clear();
  state.SetAnimation(0, "raise", true);
  Run(0.75f, 0.75f);
  // This single frame goes from 0.75 to 1.5 seconds: the loop end is reported first, then both
  // events of the second pass. "end raise" in the journal belongs to the entry replaced above.
  Run(0.75f, 0.75f);
  EXPECT_EQ(journal, (Journal{"start raise", "end raise", "event other", "event hit", "complete raise",
                              "event other", "event hit"}));
}

TEST_F(AnimationStateTest, NonLoopingCompletesOnceAndHoldsItsLastFrame) {
  TrackEntryPtr e = state.SetAnimation(0, "raise", false);
  // Three times the animation's length, so a repeated completion would be counted and a pose that
  // did not hold would drift from 90.
  Run(3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "complete raise"), 1);
  EXPECT_EQ(state.GetCurrent(0), e.get());
  EXPECT_NEAR(ArmRotation(), 90, 1e-3);
}

TEST_F(AnimationStateTest, ClearTrackEndsAtOnceAndTracksAreIndependent) {
  state.SetAnimation(0, "rest", true);
  state.SetAnimation(2, "up", true);
  Run(0.25f);
  journal.clear();
  state.ClearTrack(2);
  // The notice arrives inside ClearTrack, without waiting for another Update or Apply.
  EXPECT_EQ(journal, (Journal{"end up"}));
  EXPECT_EQ(state.GetCurrent(2), nullptr);
  ASSERT_NE(state.GetCurrent(0), nullptr);
  state.ClearTrack(7);  // nothing there: nothing happens
  state.ClearTrack(-1);
  state.ClearTracks();
  EXPECT_EQ(journal, (Journal{"end up", "end rest"}));
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  // A negative track or an unknown animation name gives a null entry, so callers have to check
  // before using the result.
  EXPECT_EQ(state.SetAnimation(-1, "rest", true), nullptr);
  EXPECT_EQ(state.SetAnimation(0, "missing", true), nullptr);
}

TEST_F(AnimationStateTest, TimeScalesOfStateAndEntryMultiply) {
  TrackEntryPtr e = state.SetAnimation(0, "raise", false);
  state.timeScale = 0.5f;
  e->timeScale = 0.5f;
  Run(1);
  // One second times 0.5 times 0.5 is 0.25 seconds of track time, a quarter of the way to 90
  // degrees, hence 22.5.
  EXPECT_FLOAT_EQ(e->trackTime, 0.25f);
  EXPECT_NEAR(ArmRotation(), 22.5f, 1e-3);
  state.timeScale = 0;
  Run(1);
  EXPECT_FLOAT_EQ(e->trackTime, 0.25f) << "paused";
}

TEST_F(AnimationStateTest, ReplacingAnEntryNeverShownDoesNotMixFromIt) {
  state.SetAnimation(0, "rest", true);
  Run(0.25f);
  stateData->defaultMix = 1;
  state.SetAnimation(0, "up", true);
  TrackEntryPtr raise = state.SetAnimation(0, "raise", false);  // same frame: "up" never showed
  // "up" was never applied, so mixing from it would make the pose jump; the mix starts from
  // "rest", the last animation seen, while "up" still gets its end notice.
  EXPECT_EQ(raise->MixingFrom()->animation->name, "rest");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "end up"), 1);
}

TEST_F(AnimationStateTest, CallbacksMayChangeTheStateWhileItNotifies) {
  // The common "play dead, then stay" chain: a completion handler setting the next animation.
  TrackEntryPtr e = state.SetAnimation(0, "raise", false);
  // The handler replaces the very entry that is being reported and also changes another track, so
  // the state must survive changes to its tracks while it sends notices.
  e->onComplete.Add(Delegate<void(TrackEntry&)>::From([&](TrackEntry&) {
    state.SetAnimation(0, "up", true);
    state.ClearTrack(1);
    state.SetAnimation(1, "rest", false);
  }));
  // Completion comes at one second; the extra 0.25 seconds lets the replaced entry finish, and its
  // end must be reported once only.
  Run(1.25f);
  ASSERT_NE(state.GetCurrent(0), nullptr);
  EXPECT_EQ(state.GetCurrent(0)->animation->name, "up");
  EXPECT_EQ(state.GetCurrent(1)->animation->name, "rest");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "end raise"), 1);
}

TEST_F(AnimationStateTest, AttachmentAndColourKeys) {
  state.SetAnimation(0, "tint", false);
  Run(0.5f);
  EXPECT_EQ(skeleton.FindSlot("arm")->attachmentName, "fist");
  EXPECT_NEAR(skeleton.FindSlot("body")->color.r, 0.5f, 1e-4);
  Run(0.25f);
  EXPECT_EQ(skeleton.FindSlot("arm")->attachment, nullptr) << "a null key hides the slot";

  // An overlay hiding the gun, mixing out with an attachment threshold, keeps it hidden until
  // the mix passes the threshold.
  TrackEntryPtr flash = state.SetAnimation(1, "flash", false);
  flash->attachmentThreshold = 0.5f;
  Run(0.125f);
  EXPECT_EQ(skeleton.FindSlot("gun")->attachment, nullptr);
  state.SetEmptyAnimation(1, 1.0f);
  // A quarter of the one second mix is below the 0.5 threshold; the next Run brings it to three
  // quarters, above it.
  Run(0.25f);
  EXPECT_EQ(skeleton.FindSlot("gun")->attachment, nullptr);
  Run(0.5f);
  EXPECT_EQ(skeleton.FindSlot("gun")->attachment, nullptr) << "past the threshold nothing keys it";
}

TEST_F(AnimationStateTest, AddEmptyAnimationFadesOutAfterTheDelay) {
  state.SetAnimation(0, "rest", true);
  state.SetAnimation(1, "up", false);
  TrackEntryPtr empty = state.AddEmptyAnimation(1, 0.5f, 0.25f);
  EXPECT_FLOAT_EQ(empty->delay, 0.25f);
  Run(0.25f);
  EXPECT_EQ(state.GetCurrent(1), empty.get());
  // The fade began when the 0.25 second delay ran out, so this is half of its 0.5 seconds and the
  // arm is half way from 90 to 0.
  Run(0.25f);
  EXPECT_NEAR(ArmRotation(), 45, 1e-3);
  // Runs past the end of the fade, after which the empty entry has to remove itself and leave the
  // track free.
  Run(0.5f);
  EXPECT_EQ(state.GetCurrent(1), nullptr);
  EXPECT_NEAR(ArmRotation(), 0, 1e-3);
}

}  // namespace
