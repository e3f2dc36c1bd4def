#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/MainLoopQueue.h"
#include "engine/core/World.h"

namespace {

TEST(MainLoopQueue, AnswersComeOnTheFrameTheirTimeHasComeInPostingOrder) {
  engine::World world;
  world.time().deterministic = true;
  auto& queue = world.Get<engine::MainLoopQueue>();
  std::vector<std::string> ran;
  queue.Post(0.05f, [&] { ran.push_back("b"); });
  queue.Post(0, [&] {
    ran.push_back("a");
    // Posted while delivering: waits for the next frame even though it is due at once.
    queue.Post(0, [&] { ran.push_back("c"); });
  });
  queue.Post(0.05f, [&] { ran.push_back("b2"); });
  world.RunFrames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
  world.RunFrames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));
  world.RunFrames(2);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "c", "b", "b2"}));
  EXPECT_EQ(queue.Pending(), 0u);
}

TEST(AppStateNotifier, PassesOnChangesOnly) {
  engine::World world;
  auto& notifier = world.Get<engine::AppStateNotifier>();
  std::vector<engine::AppState> heard;
  notifier.AppStateChanged.Add(engine::Delegate<void(engine::AppState)>::From(
      [&](engine::AppState s) { heard.push_back(s); }));
  using S = engine::AppState;
  // Focus lost then minimised, restored then focused: one trip to the background and back.
  for (S s : {S::Foreground, S::Background, S::Background, S::Foreground, S::Foreground})
    notifier.Report(s);
  EXPECT_EQ(heard, (std::vector<S>{S::Background, S::Foreground}));
}

}  // namespace
