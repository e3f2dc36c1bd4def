/*
 * Checks that a text script of timed control and pointer lines drives input exactly on the frames
 * it names. Parse turns the text into a script, the world's InputScriptPlayer plays it, and each
 * world.Tick() advances one frame, after which the test reads Input or what the pointer sink
 * heard. The timing tests switch on deterministic time before the first Tick. The remaining tests
 * feed bad text, unknown controls and unsuitable paths to Parse and Load, and compare the text of
 * the std::runtime_error that comes back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

using engine::InputScript;

namespace {

TEST(InputScript, PlaysPressesReleasesAndAxesOnTheirFrames) {
  engine::World world;
  world.time().deterministic = true;
  // The frame 2 line stands after the frame 5 line on purpose: events play by frame number, not by
  // file order. Comments, both whole-line and trailing, and indentation are part of the input
  // under test.
  auto script = InputScript::Parse(R"(# walk right, then jump
    0 axis Horizontal 1
    3 press Jump    # held for two frames
    5 release Jump
    2 axis Horizontal -0.5
  )",
                                   "walk.txt");
  world.Get<engine::InputScriptPlayer>().Play(script);
  auto& input = world.Get<engine::Input>();
  struct Seen {
    float horizontal;
    bool jumpHeld, jumpDown, jumpUp;
  };
  std::vector<Seen> seen;
  // Seven frames run one past the last event, on frame 5, so frame 6 shows that the release edge
  // lasts a single frame while the axis keeps its last value.
  for (int frame = 0; frame < 7; ++frame) {
    world.Tick();
    seen.push_back({input.GetAxis("Horizontal"), input.GetButton("Jump"),
                    input.GetButtonDown("Jump"), input.GetButtonUp("Jump")});
  }
  // Columns are axis, held, down, up. The axis holds 1 until frame 2 sets -0.5; Jump is down and
  // held on frame 3, only held on frame 4, and up but no longer held on frame 5.
  const Seen expected[] = {{1, false, false, false},     {1, false, false, false},
                           {-0.5f, false, false, false}, {-0.5f, true, true, false},
                           {-0.5f, true, false, false},  {-0.5f, false, false, true},
                           {-0.5f, false, false, false}};
  for (int f = 0; f < 7; ++f) {
    EXPECT_FLOAT_EQ(seen[f].horizontal, expected[f].horizontal) << "frame " << f;
    EXPECT_EQ(seen[f].jumpHeld, expected[f].jumpHeld) << "frame " << f;
    EXPECT_EQ(seen[f].jumpDown, expected[f].jumpDown) << "frame " << f;
    EXPECT_EQ(seen[f].jumpUp, expected[f].jumpUp) << "frame " << f;
  }
  EXPECT_TRUE(world.Get<engine::InputScriptPlayer>().Finished());
}

// Pointer lines reach the sink where a device's pointer events fall: after the end of the frame
// before theirs (frame 0's in frame 0), and a control line of their frame keeps its file order.
TEST(InputScript, PointerLinesReachTheSinkJustBeforeTheirFrame) {
  engine::World world;
  world.time().deterministic = true;
  auto script = InputScript::Parse(
      "0 pointer down 0 10 20\n3 pointer move 0 30.5 40\n3 press Jump\n3 pointer up 0 30.5 40\n",
      "touch.txt", nullptr);
  struct Heard {
    int tick;
    InputScript::Kind kind;
    int pointer;
    float x, y;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors. Floats must match exactly,
    // which works because 10, 20, 30.5 and 40 are exact in binary.
    bool operator==(const Heard&) const = default;
  };
  std::vector<Heard> heard;
  // Captured by reference in the sink and used as the loop variable below, so every event is
  // stamped with the Tick during which it was delivered.
  int tick = 0;
  auto& player = world.Get<engine::InputScriptPlayer>();
  player.Play(script);
  player.SetPointerSink([&](const InputScript::Event& e) {
    heard.push_back({tick, e.kind, e.pointer, e.x, e.y});
  });
  bool jumpSeenAt3 = false;
  for (tick = 0; tick < 5; ++tick) {
    world.Tick();
    // Sampled inside the loop because the down edge is gone a frame later.
    if (tick == 3) jumpSeenAt3 = world.Get<engine::Input>().GetButtonDown("Jump");
  }
  using K = InputScript::Kind;
  // All three later lines name frame 3, yet the move is heard during tick 2 and the up during tick
  // 3: the press between them holds back the up until the press itself has played.
  const std::vector<Heard> expected = {{0, K::PointerDown, 0, 10, 20},
                                       {2, K::PointerMove, 0, 30.5f, 40},
                                       {3, K::PointerUp, 0, 30.5f, 40}};
  EXPECT_EQ(heard, expected);
  EXPECT_TRUE(jumpSeenAt3);
  EXPECT_TRUE(player.Finished());
}

TEST(InputScript, BadLinesNameTheFileLineAndFault) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c :
       {Case{"10 pres Jump", "s.txt:1: unknown command 'pres'"},
        Case{"\n\nten press Jump", "s.txt:3: 'ten' is not a frame number"},
        Case{"-1 press Jump", "'-1' is not a frame number"},
        Case{"5 press", "expected '5 press <Button>'"},
        Case{"5 axis Horizontal", "expected '5 axis <Axis> <value>'"},
        Case{"5 axis Horizontal fast", "'fast' is not a number"},
        Case{"5 axis Horizontal 1.5", "axis value 1.5 is outside -1..1"},
        Case{"5 axis Horizontal nan", "outside -1..1"},
        Case{"5", "expected press, release, axis or pointer"},
        Case{"5 pointer down 1 10", "expected '5 pointer down|move|up <id> <x> <y>'"},
        Case{"5 pointer press 1 10 10", "expected '5 pointer down|move|up"},
        Case{"5 pointer down -1 10 10", "'-1' is not a pointer id"},
        Case{"5 pointer down 64 10 10", "'64' is not a pointer id"},
        Case{"5 pointer move 1 left 10", "'left' is not a number"},
        Case{"5 pointer up 1 10 inf", "pointer position 10 inf is not a point"}}) {
    try {
      InputScript::Parse(c.text, "s.txt");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& e) {
      // A substring match, so most cases can leave out the file and line prefix that the first two
      // spell out.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(InputScript::Load("/nonexistent/script.txt"), std::runtime_error);
}

TEST(InputScript, ControlsMustBeKnownAndOfTheRightKind) {
  // Buttons come first, then axes. Passing this list to Parse is what turns on the name checks;
  // the tests above parse without one.
  const InputScript::Controls controls{{"Jump", "Fire"}, {"Horizontal"}};
  struct Case {
    // A std::string rather than a pointer, since two cases build their text at run time.
    std::string text;
    const char* message;  // empty: accepted
  } cases[] = {
      {"0 press Jump\n1 axis Horizontal -1\n2 release Fire", ""},
      {"0 press Jumpp", "s.txt:1: unknown control 'Jumpp'"},
      {"\n0 axis horizontal 1", "s.txt:2: unknown control 'horizontal' (did you mean Horizontal?)"},
      {"0 press Horizontal", "s.txt:1: Horizontal is an axis: use '0 axis Horizontal <value>'"},
      {"0 axis Jump 1", "s.txt:1: Jump is a button: use press or release"},
      {"0 press " + std::string(300, 'J'),
       "s.txt:1: unknown control 'JJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJ...' (300 characters)"},
      {"0 press " + std::string(2000, 'J'), "s.txt:1: line is longer than 1024 characters"},
  };
  for (const Case& c : cases) {
    try {
      InputScript::Parse(c.text, "s.txt", &controls);
      // Reached only when Parse accepts the text, which is right only for the case with an empty
      // message.
      EXPECT_STREQ(c.message, "") << "accepted: " << c.text.substr(0, 60);
    } catch (const std::runtime_error& e) {
      // The whole message must match here. The 300-character name passes the line limit and is
      // shortened in the message, while the line with 2000 characters fails on length before its
      // name is looked at.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// A script path may name anything; only a regular file of a sensible size is read.
TEST(InputScript, OnlyRegularFilesOfASensibleSizeAreRead) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("valdrin-script-" + std::to_string(::getpid()));
  fs::create_directories(dir / "folder");
  {
    // The inner scope closes the stream, so the file has its full size on disk before Load looks
    // at it.
    std::ofstream big(dir / "big.txt");
    // Seeking to the limit and writing one byte gives a file of kMaxBytes + 1 bytes without
    // writing the rest. Being one byte over is why the expected message shows 32.0 MB on both
    // sides.
    big.seekp(static_cast<std::streamoff>(InputScript::kMaxBytes));
    big << '\n';
  }
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {
      {(dir / "folder").string(), (dir / "folder").string() + ": is a directory"},
      {"/dev/zero", "/dev/zero: is not a regular file"},
      {(dir / "missing.txt").string(), (dir / "missing.txt").string() + ": does not exist"},
      {(dir / "big.txt").string(),
       (dir / "big.txt").string() + ": is 32.0 MB, over the 32.0 MB limit for input scripts"},
  };
  for (const Case& c : cases) {
    try {
      InputScript::Load(c.path);
      ADD_FAILURE() << "read " << c.path;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  fs::remove_all(dir);
}

}  // namespace
