/*
 * Checks when engine routines, which are C++ coroutines, first run, resume and stop. Runner
 * supplies small coroutines built on the different waits, and they mark their progress through
 * references into the test. The tests start them with StartRoutine, step the world with Tick or
 * RunFrames, then compare counters and the number of live routines. The clock is set to
 * deterministic, so a frame lasts 1/60 second and waits can be counted in frames. FrameRecorder
 * logs frame numbers to pin down the order of Start, Update and resumption.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using engine::World;

namespace {

class Runner : public engine::Behaviour {
 public:
  // The suspended coroutine keeps the reference, not a copy of the counter, so the counter must
  // outlive the routine.
  engine::Routine AfterScaled(float seconds, int& hits) {
    co_await engine::Wait{seconds};
    ++hits;
  }
  engine::Routine AfterReal(float seconds, int& hits) {
    co_await engine::WaitRealtime{seconds};
    ++hits;
  }
  engine::Routine EveryFrame(int& hits) {
    for (;;) {
      ++hits;
      co_await engine::NextFrame{};
    }
  }
  engine::Routine AtEndOfFrame(std::vector<int>& order, int tag) {
    co_await engine::EndOfFrame{};
    order.push_back(tag);
  }
  engine::Routine Until(bool& flag, int& hits) {
    co_await engine::WaitUntil{[&flag] { return flag; }};
    ++hits;
  }
  // The deactivation happens inside the StartRoutine call, before the first wait, so the increment
  // after the wait would reveal a stopped routine being resumed.
  engine::Routine DeactivatesItself(int& hits) {
    gameObject().SetActive(false);
    co_await engine::NextFrame{};
    ++hits;
  }
  void LateUpdate() override { order.push_back(0); }
  std::vector<int> order;
};

struct RoutineFixture : ::testing::Test {
  RoutineFixture() {
    world.time().deterministic = true;
    go = world.CreateObject("runner");
    runner = go->AddComponent<Runner>();
  }
  World world;
  engine::GameObject* go;
  Runner* runner;
  int hits = 0;
};

TEST_F(RoutineFixture, ScaledWaitStandsStillWhilePausedRealWaitDoesNot) {
  world.time().timeScale = 0;
  runner->StartRoutine(runner->AfterScaled(2, hits));
  int realHits = 0;
  runner->StartRoutine(runner->AfterReal(2, realHits));
  world.RunFrames(180);  // 3 real seconds
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(realHits, 1);
  world.time().timeScale = 1;
  // 119 frames are about 1.98 scaled seconds, just short of the 2 asked for, and two more make
  // about 2.02. The spare frame keeps float rounding from deciding the result.
  world.RunFrames(119);
  EXPECT_EQ(hits, 0);
  world.RunFrames(2);
  EXPECT_EQ(hits, 1);
}

TEST_F(RoutineFixture, DeactivationStopsRoutinesForGood) {
  runner->StartRoutine(runner->AfterScaled(0.5f, hits));
  runner->StartRoutine(runner->EveryFrame(hits));
  EXPECT_EQ(hits, 1) << "a routine runs at once up to its first wait";
  world.Tick();
  EXPECT_EQ(hits, 2);
  go->SetActive(false);
  EXPECT_EQ(world.routines().Count(), 0u);
  go->SetActive(true);
  // Sixty frames outlast the 0.5 second wait, so a routine that had only been paused would show up
  // as extra hits.
  world.RunFrames(60);
  EXPECT_EQ(hits, 2);
}

TEST_F(RoutineFixture, StartingOnInactiveObjectIsRefused) {
  go->SetActive(false);
  engine::LogCapture log(world.log());
  EXPECT_FALSE(runner->StartRoutine(runner->EveryFrame(hits)));
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(RoutineFixture, RoutineThatDeactivatesItsOwnerEndsCleanly) {
  runner->StartRoutine(runner->DeactivatesItself(hits));
  world.RunFrames(3);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineFixture, DestroyStopsRoutines) {
  runner->StartRoutine(runner->EveryFrame(hits));
  world.Destroy(go);
  world.Tick();
  EXPECT_EQ(world.routines().Count(), 0u);
  world.RunFrames(3);
  // One hit comes from starting and one from the Tick after Destroy: the routine still resumes in
  // that frame before the destruction takes effect.
  EXPECT_EQ(hits, 2);
}

TEST_F(RoutineFixture, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
  world.Tick();
  // Drops what LateUpdate recorded in the first frame, so the single 0 expected below belongs to
  // the frame that resumes the routine.
  runner->order.clear();
  runner->StartRoutine(runner->AtEndOfFrame(runner->order, 7));
  world.Tick();
  EXPECT_EQ(runner->order, (std::vector<int>{0, 7}));
}

TEST_F(RoutineFixture, WaitUntilAndStopRoutine) {
  bool flag = false;
  runner->StartRoutine(runner->Until(flag, hits));
  world.RunFrames(5);
  EXPECT_EQ(hits, 0);
  flag = true;
  world.Tick();
  EXPECT_EQ(hits, 1);
  int frames = 0;
  auto handle = runner->StartRoutine(runner->EveryFrame(frames));
  runner->StopRoutine(handle);
  world.RunFrames(3);
  // Starting ran the body once already; the stop comes before any further frame, so the count
  // stays at 1.
  EXPECT_EQ(frames, 1);
}

TEST_F(RoutineFixture, ZeroWaitResumesOnTheNextFrameNotTheSame) {
  runner->StartRoutine(runner->AfterScaled(0, hits));
  EXPECT_EQ(hits, 0);
  world.Tick();
  EXPECT_EQ(hits, 1);
}

// A routine started from Start or from Update runs to its first wait at once; "wait one frame" then
// resumes it on the next frame, and routines resume after every Update of that frame.
class FrameRecorder : public engine::Behaviour {
 public:
  std::vector<std::string> log;
  void Start() override { StartRoutine(OneFrame("start")); }
  void Update() override {
    log.push_back("update " + Frame());
    // Without this guard each Update would start another routine and add lines to the expected
    // log.
    if (!started_) {
      started_ = true;
      StartRoutine(OneFrame("update"));
    }
  }
  // The string is taken by value because it is read again after the wait: a reference to the
  // caller's temporary would dangle by then.
  engine::Routine OneFrame(std::string from) {
    log.push_back(from + " began " + Frame());
    co_await engine::NextFrame{};
    log.push_back(from + " resumed " + Frame());
  }

 private:
  std::string Frame() { return std::to_string(world().time().FrameCount()); }
  bool started_ = false;
};

TEST(Routines, StartedFromStartOrUpdateTheyWaitAFrameAndResumeAfterUpdate) {
  World world;
  world.time().deterministic = true;
  auto* recorder = world.CreateObject("recorder")->AddComponent<FrameRecorder>();
  world.Tick();
  // Read after Tick, the count must equal the one the callbacks saw during it, so it may not
  // advance at the end of a frame.
  std::string first = std::to_string(world.time().FrameCount());
  world.Tick();
  std::string second = std::to_string(world.time().FrameCount());
  EXPECT_EQ(recorder->log,
            (std::vector<std::string>{"start began " + first, "update " + first,
                                      "update began " + first, "update " + second,
                                      "start resumed " + second, "update resumed " + second}));
}

}  // namespace
