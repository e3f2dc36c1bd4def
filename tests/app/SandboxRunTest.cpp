/*
 * Plays short scripted runs in the sandbox, stepping the frames by hand, and then inspects the
 * hero, the sounds heard or the active scene. Other checks start the built program through a shell
 * and judge it by its exit code, its output and the files it leaves, and the last one drives the
 * sound mixer without the game. The runs keep their data in a temporary folder. Input is tied to
 * frame numbers, so the scripts and the frame counts in the loops must be changed together.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <SDL.h>

#include "app/FrontEnd.h"
#include "app/sdl/MixerBackend.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "game/level/GamePlayScene.h"
#include "game/level/Sandbox.h"
#include "game/player/CharacterBase.h"
#include "game/prefabs/HeroTemplates.h"

namespace fs = std::filesystem;

namespace {

// A folder of the test's own, named by process and test so that parallel runs do not collide. It
// is cleared on the way in as well, in case a run that crashed left one under the same name. Build
// it inside a running test, since current_test_info() is null elsewhere, and declare it before the
// app, so that it is removed only after the app is destroyed.
struct TempDir {
  TempDir() {
    path = fs::temp_directory_path() /
           ("valdrin-app-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  std::string Write(const std::string& name, const std::string& text) const {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is returned.
    std::ofstream(path / name) << text;
    return (path / name).string();
  }
  fs::path path;
};

Valdrin::RunOptions SandboxRunOptions(const TempDir& dir) {
  Valdrin::RunOptions run;
  run.headless = true;
  run.sandbox = true;
  // A data folder that does not exist yet means the run starts without saved progress, which the
  // test of the first run's hero relies on.
  run.dataDir = (dir.path / "data").string();
  return run;
}

// Starts a headless sandbox run the way the program does.
void StartSandbox(Valdrin::GameApp& app, Valdrin::App::FrontEndOptions options) {
  options.sandbox = true;
  // Silenced before StartUp, so that messages from starting up stay out of the test output too.
  app.world().log().SetConsoleOutput(false);
  app.StartUp();
  Valdrin::App::Prepare(app, options, Valdrin::App::Content::Load(), false);
}

TEST(SandboxRun, ScriptedRunAndJumpEndsOnThePlatform) {
  TempDir dir;
  Valdrin::RunOptions run = SandboxRunOptions(dir);
  Valdrin::App::FrontEndOptions options;
  // Luna Shadow (the first run's hero) runs right for 70 frames at 25 units a second, stops
  // under the first platform, jumps up through it and lands on its top.
  options.inputScript = dir.Write("walk.txt",
                                  "0 axis Horizontal 1\n"
                                  "70 axis Horizontal 0\n"
                                  "80 press Jump\n"
                                  "82 release Jump\n");
  Valdrin::GameApp app(run);
  StartSandbox(app, options);
  // The jump is released at frame 82, which leaves well over a hundred frames to land and settle
  // into Idle.
  for (int i = 0; i < 200; ++i) app.Frame(0);
  auto* hero = Valdrin::Player::Controller::CharacterBase::instance();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->characterData.characterType, CharacterType::LunaShadow);
  glm::vec3 p = hero->transform().Position();
  const auto& platform = Valdrin::Maps::Sandbox::kPlatforms[0];
  EXPECT_GT(p.x, platform.x0);
  EXPECT_LT(p.x, platform.x1);
  // The transform is not at the feet: kFeet is the offset that brings its height down to the
  // surface the hero stands on.
  EXPECT_NEAR(p.y + Valdrin::Prefabs::HeroTemplates::kFeet, platform.y, 0.1f);
  EXPECT_TRUE(hero->controller->isGrounded());
  EXPECT_EQ(hero->currentState, CharacterState::Idle);
  const auto& heard = app.world().Get<engine::Audio>().Recorder()->Heard();
  // Stops the test here when nothing was heard, as the lines below index the first entry.
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard[0].clip, "Music1");
  EXPECT_TRUE(heard[0].loop);
  EXPECT_FALSE(heard[0].stopped);
}

TEST(SandboxRun, DashSoundsAndTheCoinIsCollected) {
  TempDir dir;
  Valdrin::RunOptions run = SandboxRunOptions(dir);
  Valdrin::App::FrontEndOptions options;
  // Dash once (about 27 units to the right), run on and jump from the ground up onto the second
  // platform (x 60..76, y 18), through the coin above it (x 68, y 23.2).
  options.inputScript = dir.Write("coin.txt",
                                  "5 press Dash\n6 release Dash\n"
                                  "30 axis Horizontal 1\n"
                                  "79 press Jump\n80 release Jump\n"
                                  "109 axis Horizontal 0\n");
  Valdrin::GameApp app(run);
  StartSandbox(app, options);
  for (int i = 0; i < 240; ++i) app.Frame(0);
  std::vector<std::string> clips;
  for (const auto& p : app.world().Get<engine::Audio>().Recorder()->Heard())
    clips.push_back(p.clip);
  // An exact count: a missing sound and a repeated one both fail.
  EXPECT_EQ(std::count(clips.begin(), clips.end(), "PlayerDash"), 1);
  glm::vec3 p = Valdrin::Player::Controller::CharacterBase::instance()->transform().Position();
  // The sound is the evidence of the pickup; the hero's position in the message shows where a
  // missed jump ended.
  EXPECT_EQ(std::count(clips.begin(), clips.end(), "CoinSound"), 1)
      << "hero ended at " << p.x << ", " << p.y;
}

TEST(SandboxRun, PlaysTheHeroAskedForAndRejectsUnknownOnes) {
  TempDir dir;
  Valdrin::RunOptions run = SandboxRunOptions(dir);
  Valdrin::App::FrontEndOptions options;
  options.hero = "nova";
  Valdrin::GameApp app(run);
  StartSandbox(app, options);
  for (int i = 0; i < 5; ++i) app.Frame(0);
  auto* hero = Valdrin::Player::Controller::CharacterBase::instance();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->characterData.characterType, CharacterType::Nova);

  // Each name gets a new app, and the exception must come from Prepare itself, before a frame is
  // played.
  for (const char* bad : {"Akroma", "Nobody"}) {
    Valdrin::GameApp other(run);
    other.world().log().SetConsoleOutput(false);
    other.StartUp();
    options.hero = bad;
    EXPECT_THROW(Valdrin::App::Prepare(other, options, Valdrin::App::Content::Load(), false),
                 std::runtime_error)
        << bad;
  }
}

// A window with no scene of its own shows the sandbox, but a level asked for on the command line
// (the browser test's `?level=0:0`) is what the window must show.
TEST(SandboxRun, AWindowShowsTheLevelAskedForNotTheSandbox) {
  TempDir dir;
  Valdrin::RunOptions run;
  run.dataDir = (dir.path / "data").string();
  run.level = std::pair{0, 0};
  Valdrin::GameApp app(run);
  app.world().log().SetConsoleOutput(false);
  app.StartUp();
  Valdrin::App::Prepare(app, {}, Valdrin::App::Content::Load(), true);
  // This run is not headless, so it passes a sixtieth of a second of elapsed time where the
  // headless tests pass 0.
  for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);
  EXPECT_EQ(app.world().ActiveScene(), Valdrin::Maps::GamePlayScene::kName);

  // With neither a level nor the sandbox asked for, the window has to fall back to the sandbox on
  // its own.
  run.level.reset();
  run.sandbox = false;
  Valdrin::GameApp bare(run);
  bare.world().log().SetConsoleOutput(false);
  Valdrin::App::Prepare(bare, {}, Valdrin::App::Content::Load(), true);
  bare.Frame(1.0f / 60);
  EXPECT_EQ(bare.world().ActiveScene(), Valdrin::Maps::Sandbox::kScene);
}

struct Result {
  int exitCode;
  std::string out, err;
};

// Runs the program from inside the test's folder, so relative paths in the arguments and both
// output files land there. The env text goes in front of the binary and may be assignments or a
// whole env command. The arguments are not quoted, so the shell splits them at spaces.
Result RunProgram(const TempDir& dir, const std::string& args, const std::string& env = "") {
  std::string command = "cd '" + dir.path.string() + "' && " + env + " '" + VALDRIN_BIN + "' " +
                        args + " >out.txt 2>err.txt";
  int status = std::system(command.c_str());
  auto read = [&](const char* name) {
    std::ifstream in(dir.path / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  };
  // An exit code of -1 means the shell did not exit normally. An output file that was not created
  // reads as empty text.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read("out.txt"), read("err.txt")};
}

TEST(SandboxRun, HeadlessScreenshotAndClearErrors) {
  TempDir dir;
  dir.Write("bad.txt", "5 press Jump\n6 hold Jump\n");
  Result ok = RunProgram(
      dir, "--headless --sandbox --data-dir data --screenshot shots/s.png --at-frame 20");
  EXPECT_EQ(ok.exitCode, 0) << ok.err;
  EXPECT_NE(ok.out.find("Ran 20 frames"), std::string::npos) << ok.out;
  // The test does not create the shots folder, so the program has to. A PNG file begins with one
  // non-text byte followed by the letters PNG, hence the comparison from the second byte; the
  // zeroed array makes a missing file fail it.
  std::ifstream png(dir.path / "shots" / "s.png", std::ios::binary);
  char magic[4] = {};
  png.read(magic, 4);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");

  Result bad = RunProgram(dir, "--headless --sandbox --data-dir data --input-script bad.txt");
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.err.find("bad.txt:2: unknown command 'hold' (press, release, axis or pointer)"),
            std::string::npos)
      << bad.err;

  // Frame 9 cannot come in a run of 5, and the program must refuse rather than end without a
  // picture.
  Result late =
      RunProgram(dir, "--headless --data-dir data --frames 5 --screenshot s.png --at-frame 9");
  EXPECT_EQ(late.exitCode, 1);
  EXPECT_NE(late.err.find("--at-frame 9 is after the last frame (5)"), std::string::npos)
      << late.err;

  // Removing these variables makes opening a window fail on a desktop machine too. Exit code 2
  // sets this apart from the code 1 of the bad arguments and scripts above.
  Result noDisplay = RunProgram(dir, "--frames 3 --data-dir data",
                                "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(noDisplay.exitCode, 2);
  EXPECT_NE(noDisplay.err.find("Run with --headless"), std::string::npos) << noDisplay.err;
}

TEST(MixerBackend, PlaysStopsAndLoopsGeneratedClips) {
  engine::World world;
  world.log().SetConsoleOutput(false);
  auto bank = engine::SoundBank::Load(VALDRIN_SOURCE_DIR "/assets/sounds");
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
  // The dummy driver has to be chosen before this call; the final 0 of setenv keeps a driver the
  // environment already names.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  {
    auto mixer = Valdrin::App::MixerBackend::Open(bank, world.log());
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->Play("NoSuchClip", 1, false), -1);
    // The music first: it is rendered as it first plays, which may outlast a short effect.
    int music = mixer->Play("Music1", 1, true);
    int coin = mixer->Play("CoinSound", 0.5f, false);
    EXPECT_GE(coin, 0);
    EXPECT_NE(coin, music);
    // Channel -1 asks SDL_mixer for the number of channels playing, here the music and the coin.
    EXPECT_GE(Mix_Playing(-1), 2);
    mixer->Stop(music);
    mixer->Stop(music);  // already stopped: nothing else is affected
    // Exactly one: the coin must still be sounding after the music has stopped.
    EXPECT_EQ(Mix_Playing(-1), 1);
    // Through the engine: the source plays on the mixer.
    bank.RegisterClips(world.Get<engine::Audio>());
    // The mixer is moved into the engine here, so the local pointer is not used after this line.
    world.Get<engine::Audio>().SetBackend(std::move(mixer));
    auto* source = world.CreateObject("Music")->AddComponent<engine::AudioSource>();
    source->clip = "Music2";
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GE(Mix_Playing(-1), 1);
    source->Stop();
    // The world outlives this block, so the mixer is released by hand before the audio subsystem
    // it plays on is shut down.
    world.Get<engine::Audio>().SetBackend(nullptr);
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace
