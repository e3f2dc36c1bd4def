/*
 * Plays the game without a window and holds the start and end steps of a run. Content is loaded
 * first and handed to Prepare, which readies a started GameApp; RunHeadlessGame then starts the
 * recorder, steps a counted number of frames, can draw one of them to a PNG in software, and ends
 * with FinishRun. Scenes are registered before they are loaded, and both happen before the first
 * frame. Exceptions on the way are caught at the end of RunHeadlessGame and become status 1.
 */
#include "app/FrontEnd.h"

#include <optional>
#include <ostream>
#include <stdexcept>

#include <fmt/format.h>

#include "app/Replay.h"
#include "engine/audio/Audio.h"
#include "engine/core/StateHash.h"
#include "engine/input/InputPrompts.h"
#include "engine/input/InputScript.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Controls.h"
#include "game/core/RunReport.h"
#include "game/level/Sandbox.h"
#include "game/prefabs/HeroTemplates.h"
#include "game/wiring/BotCampaign.h"
#include "game/wiring/BotEyes.h"

#if VALDRIN_HAS_SDL
#include "app/sdl/BindingPrompts.h"
#include "app/sdl/SoftwareFrame.h"
#endif

namespace Valdrin::App {

// The folder is fixed when the program is built: the macro must be a string literal, since it is
// joined to the subfolder names at compile time.
Content Content::Load() {
  Content c;
  c.sounds = engine::SoundBank::Load(VALDRIN_ASSETS_DIR "/sounds");
  c.sprites = Art::SpriteBook::Load(VALDRIN_ASSETS_DIR "/sprites");
  return c;
}

void Prepare(GameApp& app, const FrontEndOptions& options, const Content& content, bool windowed) {
  engine::World& world = app.world();
  content.sounds.RegisterClips(world.Get<engine::Audio>());
  auto& ui = world.Get<engine::UiSystem>();
  for (auto& [id, recipe] : content.sprites.Recipes())
    ui.RegisterSpriteSize(id,
                          {static_cast<float>(recipe.width), static_cast<float>(recipe.height)});
  std::optional<CharacterType> hero;
  if (!options.hero.empty()) {
    hero = ParseEnum<CharacterType>(options.hero, true);
    if (!hero || !Prefabs::HeroTemplates::IsPlayable(*hero))
      throw std::runtime_error(
          fmt::format("unknown hero '{}' (LunaShadow, Nova or SergeantSteel)", options.hero));
  }
  // Comes before the LoadScene below, which asks for this scene by name. Without --hero, `hero` is
  // empty here.
  Maps::Sandbox::Register(world, hero);
#if VALDRIN_HAS_SDL
  // Headless runs play as the keyboard with its default keys; a window's devices refill these.
  FillPrompts(Bindings::Defaults(), world.Get<engine::InputPrompts>());
#endif
  if (!options.inputScript.empty()) {
    auto controls = Controls::ScriptControls();
    world.Get<engine::InputScriptPlayer>().Play(
        engine::InputScript::Load(options.inputScript, &controls));
    PlayScriptPointers(world);
  }
  // A level asked for by --level is loaded by its host on the first frame: no sandbox over it.
  if (options.sandbox ||
      (windowed && !app.options().level && world.ActiveScene().empty() && !world.HasScene("Boot")))
    world.LoadScene(Maps::Sandbox::kScene);
}

// The hash is printed even when the recording could not be written; the recording alone decides
// the result.
bool FinishRun(GameApp& app, const RunOptions& run, const FrontEndOptions& options,
               std::ostream& out, std::ostream& err) {
  std::string error;
  bool written = WriteRecording(app, run, options, error);
  if (!written) err << "valdrin: " << error << "\n";
  if (options.stateHash) out << app.world().Get<engine::StateHash>().Line() << "\n";
  return written;
}

namespace {

// Reads the figures stored under "autoplay" in the run report. A figure of the wrong type makes
// get() throw, which RunHeadlessGame turns into status 1.
void PrintAutoplay(engine::World& world, std::ostream& out) {
  auto& figures = ReportOf(world).Json();
  auto bot = figures.find("autoplay");
  if (bot == figures.end()) {
    out << "Autoplay: the level did not end\n";
    return;
  }
  out << fmt::format("Autoplay: {} in {} frames ({:.1f} s), damage taken {}, {}\n",
                     (*bot)["result"].get<std::string>(), (*bot)["frames"].get<long long>(),
                     (*bot)["seconds"].get<double>(), (*bot)["damageTaken"].get<long long>(),
                     StarCount((*bot)["stars"].get<int>()));
}

}  // namespace

// The first rule that applies wins. `--frames 10` with `--at-frame 20` gives 10, and
// RunHeadlessGame then reports the screenshot as too late. A headless bot run gets kAutoplayFrames
// even when --at-frame is given. A window with none of these gets -1, which no real count can be.
int FramesToRun(const RunOptions& run, const FrontEndOptions& options) {
  if (run.frames >= 0) return run.frames;
  if (run.autoplay && run.headless) return kAutoplayFrames;
  if (!options.screenshot.empty() && options.atFrame >= 0) return options.atFrame;
  return run.headless ? kDefaultHeadlessFrames : -1;
}

int RunHeadlessGame(const RunOptions& runOptions, const FrontEndOptions& options, std::ostream& out,
                    std::ostream& err) {
  try {
    // A copy, so that `headless` can be forced on for both GameApp and FramesToRun, whatever the
    // caller passed.
    RunOptions run = runOptions;
    run.headless = true;
    Content content = Content::Load();
    GameApp app(run);
    // The order matters: Prepare uses the services of a started world, and the recorder starts
    // before the first frame so that it covers the whole loop below.
    app.StartUp(&out);
    Prepare(app, options, content, false);
    StartRecording(app, options);
    int frames = FramesToRun(run, options);
    // -1 means no screenshot and matches no frame, since the loop counts from 1. Without
    // --at-frame the last planned frame is taken: `--frames 120` gives 120.
    int shotAt =
        options.screenshot.empty() ? -1 : (options.atFrame >= 0 ? options.atFrame : frames);
#if !VALDRIN_HAS_SDL
    // Refused before the loop, so nobody waits for all the frames only to get this error.
    if (shotAt >= 0) {
      err << "valdrin: this build has no SDL, so it cannot take screenshots\n";
      return 1;
    }
#endif
    for (int i = 1; i <= frames; ++i) {
      app.Frame(0);
      // The bot's run ends with the level (a screenshot asked for later is still taken).
      if (run.autoplay && AutoPlayerFinished(app.world()) && i >= shotAt) {
        frames = i;
        break;
      }
#if VALDRIN_HAS_SDL
      if (i == shotAt) {
        // The picture is drawn from the draw list that the frame has just left behind, so this
        // must follow Frame().
        SpriteImages images = SpriteImages::Lazy(content.sprites);
        SoftwareFrame frame(options.width, options.height, images, app.world().log());
        frame.Render(app.world().LastDrawList());
        std::string error;
        if (!frame.SavePng(options.screenshot, error)) {
          err << fmt::format("valdrin: cannot write the screenshot {}: {}\n", options.screenshot,
                             error);
          return 1;
        }
        out << fmt::format("Screenshot of frame {} written to {}\n", i, options.screenshot);
      }
#endif
    }
    // Reached when --frames is lower than --at-frame, such as 10 and 20: the loop ended before
    // that frame came up and no picture was written.
    if (shotAt > frames) {
      err << fmt::format("valdrin: --at-frame {} is after the last frame ({})\n", shotAt, frames);
      return 1;
    }
    if (run.autoplay) PrintAutoplay(app.world(), out);
    engine::Time& time = app.world().time();
    out << fmt::format("Ran {} frames: {:.3f} s of game time, {} objects\n", time.FrameCount(),
                       time.TimeSinceStart(), app.world().ObjectCount());
    return FinishRun(app, run, options, out, err) ? 0 : 1;
  } catch (const std::exception& e) {
    err << "valdrin: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace Valdrin::App
