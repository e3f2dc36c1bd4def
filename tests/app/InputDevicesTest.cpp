/*
 * Tests how SDL events become game input, and how the controls file is read. The device tests
 * build raw SDL events, hand them to InputDevices, run a frame and then read buttons, axes and
 * on-screen controls from the World. The file tests write a controls file into a directory of
 * their own, load it with Bindings::LoadOrCreate and compare the bindings and the list of
 * problems. No window or real device is opened, since the events are filled in by hand.
 */
#include <gtest/gtest.h>

#include <functional>

#include <filesystem>
#include <fstream>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "app/sdl/Bindings.h"
#include "app/sdl/InputDevices.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputPrompts.h"
#include "engine/input/InputScript.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/level/Sandbox.h"

using Valdrin::App::Bindings;
using Valdrin::App::InputDevices;

namespace {

// Only the type and scancode are set, the rest stays zero; the bindings name keys by scancode, so
// the key's symbol does not matter here.
SDL_Event Key(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  return e;
}
// Takes the stick or trigger position as -1..1 and scales it to SDL's 16-bit range: -0.625 becomes
// -20479. The pad id matches the one in PadButton, so both helpers speak for the same gamepad.
SDL_Event PadAxis(int axis, float value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = 7;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(value * 32767);
  return e;
}
SDL_Event PadButton(bool down, int button) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = 7;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}
// SDL gives finger positions as a share of the window, 0..1, so pixels are divided by the 1280 x
// 720 that Send passes to Handle: pixel (640, 360) becomes (0.5, 0.5).
SDL_Event Finger(Uint32 type, SDL_FingerID id, glm::vec2 pixel) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = pixel.x / 1280;
  e.tfinger.y = pixel.y / 720;
  return e;
}

// A World on a deterministic clock with the default bindings. Send only hands events over; a test
// must call Frame before it reads the input, because Apply passes the device state on and Tick
// then runs the World with it.
struct DevicesFixture : ::testing::Test {
  DevicesFixture() {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
  }
  void Send(const SDL_Event& e) { devices.Handle(e, {1280, 720}); }
  void Frame() {
    devices.Apply();
    world.Tick();
  }
  engine::World world;
  // Declared after `world`, as is `input`: both are built from it, and members are destroyed in
  // reverse order, so the World outlives them.
  InputDevices devices{world, Bindings::Defaults()};
  engine::Input& input = world.Get<engine::Input>();
};

// Key state carries over from frame to frame until a key-up arrives, so each block below builds on
// the keys still held from the one before.
TEST_F(DevicesFixture, KeyboardPressesControlsAndMovesTheAxes) {
  Send(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
  Send(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
  Send(Key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL));
  Frame();
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  EXPECT_TRUE(input.GetButton("Fire"));
  EXPECT_TRUE(input.GetButton("UiLeft")) << "arrows also move the menu focus";
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1);
  // Left is still down, so -1 and +1 add up to 0; once Left is released further on, D alone gives
  // 1.
  Send(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
  Send(Key(SDL_KEYUP, SDL_SCANCODE_SPACE));
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0) << "left and right cancel out";
  EXPECT_TRUE(input.GetButtonUp("Jump"));
  EXPECT_TRUE(input.GetButton("Fire")) << "fire stays held";
  Send(Key(SDL_KEYUP, SDL_SCANCODE_LEFT));
  Send(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
  Send(Key(SDL_KEYDOWN, SDL_SCANCODE_3));
  Send(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1) << "up is positive";
  EXPECT_TRUE(input.GetButtonDown("ItemCloak"));
  EXPECT_TRUE(input.GetButtonDown("Pause"));
  EXPECT_TRUE(input.GetButtonDown("UiCancel"));
}

TEST_F(DevicesFixture, GamepadStickHasADeadZoneAndButtonsMapToControls) {
  struct Case {
    float x, y;
    float horizontal, vertical;
  };
  // The expected values fit a dead zone of 0.25 with the remaining travel stretched back to 0..1:
  // 0.2 gives 0, and 0.625 gives (0.625 - 0.25) / 0.75 = 0.5. The vertical sign flips because
  // SDL's stick axis grows downwards while the game's grows upwards.
  for (const Case& c : {Case{0.2f, 0, 0, 0}, Case{1, 0, 1, 0}, Case{0, -1, 0, 1},
                        Case{-0.625f, 0, -0.5f, 0}, Case{0.1f, 0.15f, 0, 0}}) {
    // Both axes are sent for every case, or the second would still hold the value of the case
    // before.
    Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, c.x));
    Send(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, c.y));
    Frame();
    EXPECT_NEAR(input.GetAxis("Horizontal"), c.horizontal, 0.01f) << c.x << "," << c.y;
    EXPECT_NEAR(input.GetAxis("Vertical"), c.vertical, 0.01f) << c.x << "," << c.y;
  }
  Send(PadButton(true, SDL_CONTROLLER_BUTTON_A));
  Send(PadButton(true, SDL_CONTROLLER_BUTTON_B));
  // The last case left the stick inside the dead zone, so the -1 expected below can come only from
  // the d-pad.
  Send(PadButton(true, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
  Send(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.9f));
  Frame();
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  EXPECT_TRUE(input.GetButtonDown("Dash"));
  EXPECT_TRUE(input.GetButton("ItemShield")) << "a trigger past half-way presses";
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1) << "the d-pad moves at full tilt";
  Send(PadButton(false, SDL_CONTROLLER_BUTTON_A));
  // B is not released, so Dash must still be held after this frame while the other two let go.
  Send(PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.2f));
  Frame();
  EXPECT_FALSE(input.GetButton("Jump"));
  EXPECT_FALSE(input.GetButton("ItemShield"));
  EXPECT_TRUE(input.GetButton("Dash"));
}

// A script and the devices write to the same Input. Devices that have nothing to report must leave
// the script's values alone, and a real key must still win.
TEST_F(DevicesFixture, DevicesDoNotOverwriteScriptedInput) {
  world.Get<engine::InputScriptPlayer>().Play(
      engine::InputScript::Parse("0 axis Horizontal 1\n0 press Fire", "s"));
  // Several frames without device events, since an Apply that wrote its idle zeros would wipe the
  // axis and the button in one of them.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1);
  EXPECT_TRUE(input.GetButton("Fire"));
  Send(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1) << "a real key still takes over";
}

TEST_F(DevicesFixture, TouchAndMouseDriveTheOnScreenControls) {
  Valdrin::Maps::Sandbox::Build(world);
  Frame();
  auto* stick = world.Get<engine::UiSystem>().FindJoystick("player");
  ASSERT_NE(stick, nullptr);
  // The stick's centre is at canvas (230, 850), the fire button's at (1710, 880); the window is
  // 2/3 of the canvas.
  Send(Finger(SDL_FINGERDOWN, 41, {230 / 1.5f, 850 / 1.5f}));
  // Drags 150 canvas units to the right at the same height, which is enough for nearly full tilt
  // and leaves the vertical axis near 0.
  Send(Finger(SDL_FINGERMOTION, 41, {380 / 1.5f, 850 / 1.5f}));
  Send(Finger(SDL_FINGERDOWN, 42, {1710 / 1.5f, 880 / 1.5f}));
  Frame();
  EXPECT_GT(stick->Horizontal(), 0.9f) << "a finger drags the stick";
  EXPECT_NEAR(stick->Vertical(), 0, 0.05f);
  EXPECT_TRUE(input.GetButton("Fire")) << "a second finger holds fire at the same time";
  // Fire is released first, while the other finger is still down; each finger is followed by its
  // id.
  Send(Finger(SDL_FINGERUP, 42, {1710 / 1.5f, 880 / 1.5f}));
  Send(Finger(SDL_FINGERUP, 41, {380 / 1.5f, 850 / 1.5f}));
  Frame();
  EXPECT_FALSE(input.GetButton("Fire"));
  EXPECT_FALSE(stick->IsDragged());

  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  // Mouse events carry whole window pixels, unlike fingers: canvas (1710, 880) becomes pixel
  // (1140, 586).
  click.button.x = static_cast<int>(1710 / 1.5f);
  click.button.y = static_cast<int>(880 / 1.5f);
  Send(click);
  Frame();
  EXPECT_TRUE(input.GetButton("Fire")) << "the mouse presses on-screen buttons";
  // The same event is reused for the release, so the button and position stay those of the press.
  click.type = SDL_MOUSEBUTTONUP;
  Send(click);
  Frame();
  EXPECT_FALSE(input.GetButton("Fire"));
}

// Follows the visibility of the on-screen controls through keyboard, touch and gamepad in turn.
// Alpha stands for visibility: 1 shown, 0 hidden, for the fire button and the stick together.
TEST_F(DevicesFixture, OnScreenControlsHideAfterAKeyOrPadAndComeBackOnTheFirstTouch) {
  world.Get<engine::InputPrompts>().touchScreen = true;  // the stick floats, as on a phone
  Valdrin::Maps::Sandbox::Build(world);
  Frame();
  auto* stick = world.Get<engine::UiSystem>().FindJoystick("player");
  ASSERT_NE(stick, nullptr);
  auto* fire = world.Find("ui.button.fire");
  ASSERT_NE(fire, nullptr);
  auto alpha = [&] {
    return std::make_pair(fire->GetComponent<engine::CanvasGroup>()->alpha,
                          stick->gameObject().GetComponent<engine::CanvasGroup>()->alpha);
  };
  EXPECT_EQ(alpha(), std::make_pair(1.0f, 1.0f));
  // Press and release arrive within one frame, so no key is held when Apply runs; the short tap
  // must hide the controls all the same.
  Send(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
  Send(Key(SDL_KEYUP, SDL_SCANCODE_LEFT));
  Frame();
  EXPECT_EQ(alpha(), std::make_pair(0.0f, 0.0f)) << "keyboard play hides them";

  // The first touch lands on the hidden fire button: it shows them and fires.
  Send(Finger(SDL_FINGERDOWN, 42, {1710 / 1.5f, 880 / 1.5f}));
  Frame();
  EXPECT_EQ(alpha(), std::make_pair(1.0f, 1.0f));
  EXPECT_TRUE(input.GetButton("Fire"));
  // A second finger far from the stick, on the left part, floats the stick there and steers even
  // once it slides off the stick, while fire is held.
  Send(Finger(SDL_FINGERDOWN, 43, {600 / 1.5f, 500 / 1.5f}));
  // Moves 400 canvas units right of where the finger landed, so the tilt is measured from the
  // floated stick and not from its usual place.
  Send(Finger(SDL_FINGERMOTION, 43, {1000 / 1.5f, 500 / 1.5f}));
  Frame();
  EXPECT_GT(stick->Horizontal(), 0.9f);
  EXPECT_TRUE(input.GetButton("Fire"));
  Send(Finger(SDL_FINGERUP, 43, {1000 / 1.5f, 500 / 1.5f}));
  Send(Finger(SDL_FINGERUP, 42, {1710 / 1.5f, 880 / 1.5f}));
  Frame();
  EXPECT_FALSE(stick->IsDragged());
  EXPECT_FALSE(input.GetButton("Fire"));

  Send(PadButton(true, SDL_CONTROLLER_BUTTON_A));
  Send(PadButton(false, SDL_CONTROLLER_BUTTON_A));
  Frame();
  EXPECT_EQ(alpha(), std::make_pair(0.0f, 0.0f)) << "gamepad play hides them";
}

// Gives each test a directory named after the process and the test, so parallel runs do not share
// files. The constructor only clears leftovers and does not create the directory; tests that write
// a file themselves must create it first.
struct BindingsFile : ::testing::Test {
  BindingsFile() {
    dir = std::filesystem::temp_directory_path() /
          ("valdrin-bindings-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
  }
  ~BindingsFile() override { std::filesystem::remove_all(dir); }
  std::string Path() const { return (dir / "controls.json").string(); }
  std::filesystem::path dir;
};

// The directory does not exist yet, so LoadOrCreate has to create it along with the file.
TEST_F(BindingsFile, FirstRunWritesTheDefaultsWhichReadBackTheSame) {
  std::vector<std::string> problems;
  Bindings written = Bindings::LoadOrCreate(Path(), problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_TRUE(std::filesystem::exists(Path()));
  Bindings read = Bindings::LoadOrCreate(Path(), problems);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(read.ToJson(), written.ToJson());
  EXPECT_EQ(read.keys.at("Jump"), std::vector<SDL_Scancode>{SDL_SCANCODE_SPACE});
}

// Mixes good and bad entries in one file to show that a fault costs only the entry it is in. The
// six faults are a misspelt key, an unknown control, a string in place of a list, an unknown axis,
// an unknown pad button and a dead zone of 3.
TEST_F(BindingsFile, BadEntriesAreReportedAndSkipped) {
  std::filesystem::create_directories(dir);
  std::ofstream(Path()) << R"({"keyboard": {"Jump": ["Spcae", "W"], "Fly": ["F"], "Fire": "J"},
    "keyboardAxes": {"Sideways": {}, "Horizontal": {"negative": ["H"]}},
    "gamepad": {"Fire": ["zz", "rightshoulder"]}, "deadZone": 3})";
  std::vector<std::string> problems;
  Bindings b = Bindings::LoadOrCreate(Path(), problems);
  std::string all;
  for (auto& p : problems) all += p + "\n";
  for (const char* expected :
       {"/keyboard/Jump/0: unknown key \"Spcae\"", "/keyboard/Fly: unknown control",
        "/keyboard/Fire: expected a list of key names", "/keyboardAxes/Sideways: unknown axis",
        "/gamepad/Fire/0: unknown gamepad button \"zz\"", "/deadZone: expected a number in 0..1"})
    EXPECT_NE(all.find(expected), std::string::npos) << expected << " not in\n" << all;
  // The exact count makes sure that the good entries beside the bad ones raise no problem of their
  // own.
  EXPECT_EQ(problems.size(), 6u) << all;
  EXPECT_EQ(b.keys.at("Jump"), std::vector<SDL_Scancode>{SDL_SCANCODE_W})
      << "the good key of the entry applies";
  EXPECT_EQ(b.keys.at("Fire"), Bindings::Defaults().keys.at("Fire"))
      << "a broken entry keeps the default";
  // The file gives only the negative side of the axis, so the positive side must keep its default
  // keys.
  EXPECT_EQ(b.keyAxes.at("Horizontal").negative, std::vector<SDL_Scancode>{SDL_SCANCODE_H});
  EXPECT_EQ(b.keyAxes.at("Horizontal").positive,
            Bindings::Defaults().keyAxes.at("Horizontal").positive);
  EXPECT_EQ(b.pad.at("Fire"), std::vector<std::string>{"rightshoulder"});
  EXPECT_FLOAT_EQ(b.deadZone, Bindings::Defaults().deadZone);
}

// The JSON breaks off in the middle of a list. Since nothing of it can be used, one problem is
// reported, and the text must stay so the player can repair it.
TEST_F(BindingsFile, UnreadableFileIsKeptAndTheDefaultsUsed) {
  std::filesystem::create_directories(dir);
  std::ofstream(Path()) << "{\"keyboard\": {\"Jump\": [\"Space\"";
  std::vector<std::string> problems;
  Bindings b = Bindings::LoadOrCreate(Path(), problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("not valid JSON"), std::string::npos);
  std::ifstream in(Path());
  std::string kept((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(kept, "{\"keyboard\": {\"Jump\": [\"Space\"") << "the player's file is not overwritten";
  EXPECT_EQ(b.ToJson(), Bindings::Defaults().ToJson());
}

// Hostile controls files: each is reported in a line or a few, the defaults are used where needed,
// and the file is left as it is.
TEST_F(BindingsFile, HostileFilesAreReportedBrieflyAndLeftAlone) {
  std::filesystem::create_directories(dir);
  std::string deep = std::string(100000, '[') + std::string(100000, ']');
  std::string manyBad = R"({"keyboard": {"Jump": [)";
  // Builds a list of 5000 numbers, none of which is a key name; the first goes in without a comma.
  for (int i = 0; i < 5000; ++i) manyBad += std::string(i ? "," : "") + "1";
  manyBad += "]}}";
  struct Case {
    std::string name;
    std::function<void(const std::string&)> make;
    std::string first;  // the first problem, after "<path>"
    size_t count;
  } cases[] = {
      {"a directory", [](const std::string& p) { std::filesystem::create_directories(p); },
       ": is a directory; using the default controls", 1},
      {"nested 100 000 deep",
       [&](const std::string& p) {
         // The text before the brackets is 22 bytes long and opens two objects. Byte 85 is
         // therefore the 63rd bracket, which opens level 65, the first beyond the 64 allowed.
         std::ofstream(p) << R"({"keyboard": {"Jump": )" << deep << "}}";
       },
       ": not valid JSON ([json.exception.parse_error.101] parse error at byte 85: nested more "
       "than 64 levels deep); "
       "using the default controls",
       1},
      {"too big",
       [](const std::string& p) {
         // One byte over the limit, so the size in the message still rounds to the same 256 KB.
         std::ofstream(p) << std::string(Bindings::kMaxFileBytes + 1, ' ');
       },
       ": is 256 KB, over the 256 KB limit for controls files; using the default controls", 1},
      {"thousands of bad keys", [&](const std::string& p) { std::ofstream(p) << manyBad; },
       ": /keyboard/Jump/0: unknown key 1", Bindings::kMaxProblems + 1},
      {"a long unknown control",
       [](const std::string& p) {
         // The message repeats just the first 40 characters of the name, so a huge name cannot
         // flood the log.
         std::ofstream(p) << R"({"keyboard": {")" << std::string(100000, 'x') << R"(": []}})";
       },
       ": /keyboard/" + std::string(40, 'x') + "...: unknown control", 1},
  };
  for (auto& c : cases) {
    // All cases use the same path, and the first leaves a directory there, which has to go before
    // the next can write a file.
    std::filesystem::remove_all(Path());
    c.make(Path());
    std::vector<std::string> problems;
    Bindings b = Bindings::LoadOrCreate(Path(), problems);
    ASSERT_EQ(problems.size(), c.count) << c.name;
    EXPECT_EQ(problems.front(), Path() + c.first) << c.name;
    if (c.count > 1) {
      // Of the 5000 bad keys 20 are listed one by one, and a closing line stands for the other
      // 4980, which makes 21 problems.
      EXPECT_EQ(problems.back(), Path() + ": ... and 4980 more problems") << c.name;
    }
    EXPECT_TRUE(std::filesystem::exists(Path())) << c.name;
  }
}

}  // namespace
