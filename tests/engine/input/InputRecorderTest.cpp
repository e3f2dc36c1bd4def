#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"

namespace engine {
namespace {

// What a frame reads is what the recording holds, so a recorded script fed back gives every frame
// the same controls (a tap shorter than a frame included).
TEST(InputRecorder, RecordsWhatEachFrameReadsAndPlaysBackToTheSameReadings) {
  const char* script =
      "0 press Jump\n2 release Jump\n0 axis Horizontal 0.3\n4 axis Horizontal -1\n6 axis "
      "Horizontal -1\n"
      "5 press Unlisted\n";
  struct Reading {
    bool jump;
    float horizontal;
    bool operator==(const Reading&) const = default;
  };
  auto run = [](const InputScript& s, std::string* recorded, bool tap) {
    World world;
    world.time().deterministic = true;
    world.Get<InputScriptPlayer>().Play(s);
    world.Get<InputRecorder>().Start({"Jump", "Horizontal", "Fire"});
    std::vector<Reading> readings;
    for (int i = 0; i < 8; ++i) {
      if (tap && i == 6) {
        // A press and release between two frames.
        world.Get<Input>().SetButton("Fire", true);
        world.Get<Input>().SetButton("Fire", false);
      }
      world.Tick();
      auto& input = world.Get<Input>();
      readings.push_back({input.GetButton("Jump"), input.GetAxis("Horizontal")});
    }
    if (recorded) *recorded = world.Get<InputRecorder>().Lines();
    return readings;
  };
  std::string lines;
  auto original = run(InputScript::Parse(script, "test"), &lines, true);
  EXPECT_EQ(lines,
            "0 press Jump\n0 axis Horizontal 0.3\n2 release Jump\n4 axis Horizontal -1\n6 press "
            "Fire\n7 release Fire\n");
  EXPECT_EQ(run(InputScript::Parse(lines, "recording"), nullptr, false), original);
}

}  // namespace
}  // namespace engine
