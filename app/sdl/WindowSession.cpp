#include "app/sdl/WindowSession.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include "app/Replay.h"
#include "app/sdl/Bindings.h"
#include "app/sdl/DrawListRenderer.h"
#include "app/sdl/InputDevices.h"
#include "app/sdl/MixerBackend.h"
#include "app/sdl/SoftwareFrame.h"
#include "app/sdl/SpriteAtlas.h"
#include "app/sdl/TextCache.h"
#include "engine/audio/Audio.h"
#include "engine/core/AppState.h"
#include "engine/input/Haptics.h"
#include "engine/input/InputPrompts.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Display.h"
#include "game/ui/touch/TouchLayout.h"

namespace Valdrin::App {

namespace {

constexpr double kTargetFrameSeconds = 1.0 / 60.0;
using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct SdlSession {
  ~SdlSession() {
    if (ttf) TTF_Quit();
    SDL_Quit();
  }
  bool ttf = false;
};

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", std::localtime(&now));
  return buffer;
}

// The few lines drawn over the game with F3 (which also turns on the physics shapes).
void AddOverlay(engine::DrawList& list, double frameMs, size_t drawItems, size_t objects) {
  engine::ShapeDraw panel;
  panel.transform = engine::Affine2::Translation({230, 80});
  panel.size = {420, 120};
  panel.fill = engine::Color::Rgb(0x232842, 0.85f);
  panel.cornerRadius = 12;
  list.AddCanvas(panel);
  std::string lines[] = {
      fmt::format("{:.1f} ms a frame ({:.0f} fps)", frameMs, frameMs > 0 ? 1000 / frameMs : 0),
      fmt::format("{} draw items, {} objects", drawItems, objects)};
  for (int i = 0; i < 2; ++i) {
    engine::TextDraw t;
    t.text = lines[i];
    t.position = {40, 55 + i * 46.0f};
    t.fontSize = 30;
    t.align = engine::TextAlign::Left;
    t.color = engine::Color::Rgb(0xF4F4F8);
    list.AddCanvas(t);
  }
}

#ifndef __EMSCRIPTEN__
// A machine without a graphics card's device node can only have OpenGL drawn by the CPU; trying it
// would load the GL driver (some 60 MB) just to put it aside.
bool HasGraphicsDevice() {
  std::error_code error;
  for (const char* dir : {"/dev/dri", "/dev"}) {
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
      std::string name = entry.path().filename().string();
      if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0 ||
          name.rfind("nvidia", 0) == 0)
        return true;
    }
  }
  return false;
}

// Whether the renderer is OpenGL on a driver that rasterises on the CPU.
bool OnSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 ||
      std::string_view(info.name).rfind("opengl", 0) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  std::string_view text(reinterpret_cast<const char*>(name));
  return text.find("llvmpipe") != std::string_view::npos ||
         text.find("softpipe") != std::string_view::npos ||
         text.find("Software Rasterizer") != std::string_view::npos;
}
#endif

}  // namespace

struct WindowSession::State {
  State(std::ostream& out, std::ostream& err) : out(out), err(err) {}
  ~State() {
    if (app) {
      app->world().Get<engine::Haptics>().device = nullptr;
      app->world().Get<engine::Audio>().SetBackend(nullptr);
    }
    drawer.reset();
    text.reset();
    atlas.reset();
    devices.reset();
    app.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }

  bool Screenshot(const std::string& path, int w, int h) {
    engine::World& world = app->world();
    SoftwareFrame frame(w, h, *images, world.log());
    frame.Render(world.LastDrawList());
    std::string error;
    if (frame.SavePng(path, error))
      world.log().Info("Screenshot written to {}", path);
    else
      world.log().Error("Cannot write the screenshot {}: {}", path, error);
    return error.empty();
  }

  std::ostream& out;
  std::ostream& err;
  SdlSession sdl;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  Content content;
  std::unique_ptr<GameApp> app;
  std::optional<SpriteImages> images;
  std::unique_ptr<SpriteAtlas> atlas;
  std::unique_ptr<TextCache> text;
  std::unique_ptr<DrawListRenderer> drawer;
  std::unique_ptr<InputDevices> devices;
  RunOptions run;
  FrontEndOptions options;
  std::string screenshotPath;
  int frames = -1;
  int shotAt = -1;
  bool running = true, paused = false, overlay = false;
  int ticked = 0;
  int status = 0;
  Clock::time_point last, passStart;
  double passMs = 0, frameMs = 0, drawMs = 0;
};

WindowSession::WindowSession(std::unique_ptr<State> state) : s_(std::move(state)) {}
WindowSession::~WindowSession() = default;

std::unique_ptr<WindowSession> WindowSession::Open(const RunOptions& runOptions,
                                                   const FrontEndOptions& options,
                                                   std::ostream& out, std::ostream& err,
                                                   int& status) {
  auto s = std::make_unique<State>(out, err);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    err << "valdrin: no display is available (" << SDL_GetError()
        << "). Run with --headless to play without a window.\n";
    status = 2;
    return nullptr;
  }
  // With no display SDL falls back to drawing off screen: the player would see nothing. Such a
  // driver is only used when asked for by name (SDL_VIDEODRIVER).
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    err << "valdrin: no display is available (SDL could only draw off screen). Run with --headless "
           "to play "
           "without a window.\n";
    status = 2;
    return nullptr;
  }
  s->sdl.ttf = TTF_Init() == 0;
  try {
    s->content = Content::Load();
  } catch (const std::exception& e) {
    err << "valdrin: " << e.what() << "\n";
    status = 1;
    return nullptr;
  }
  auto openWindow = [&options] {
    return SDL_CreateWindow("Valdrin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            options.width, options.height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  };
  auto noWindow = [&] {
    err << "valdrin: cannot open a window (" << SDL_GetError()
        << "). Run with --headless to play without one.\n";
    status = 2;
  };
#ifdef __EMSCRIPTEN__
  // The page's canvas, drawn by WebGL.
  s->window = openWindow();
  if (!s->window) {
    noWindow();
    return nullptr;
  }
  s->renderer =
      SDL_CreateRenderer(s->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
#else
  // The software renderer draws into the window's own surface; without this SDL would put an
  // OpenGL renderer behind that surface, loading the GL driver (some 60 MB) for nothing.
  const char* render = std::getenv("SDL_RENDER_DRIVER");
  if ((render && std::string_view(render) == "software") || (!render && !HasGraphicsDevice()))
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  s->window = openWindow();
  if (!s->window) {
    noWindow();
    return nullptr;
  }
  bool chosen = std::getenv("SDL_RENDER_DRIVER") != nullptr;
  if (!chosen && !HasGraphicsDevice()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  s->renderer =
      SDL_CreateRenderer(s->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (s->renderer && !chosen && OnSoftwareGl(s->renderer)) {
    // OpenGL drawn by the CPU (no graphics card: Mesa's llvmpipe) is slower than SDL's own
    // software renderer and holds twice the memory, so the software one draws instead, in a new
    // window without OpenGL (closing the GL one lets the GL driver go).
    SDL_DestroyRenderer(s->renderer);
    s->renderer = nullptr;
    SDL_DestroyWindow(s->window);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    s->window = openWindow();
    if (!s->window) {
      noWindow();
      return nullptr;
    }
  }
#endif
  if (!s->renderer) s->renderer = SDL_CreateRenderer(s->window, -1, SDL_RENDERER_SOFTWARE);
  if (!s->renderer) {
    err << "valdrin: cannot draw into the window (" << SDL_GetError() << ")\n";
    status = 2;
    return nullptr;
  }

  RunOptions run = runOptions;
  run.headless = false;
  s->app = std::make_unique<GameApp>(run);
  engine::World& world = s->app->world();
  // Before the start-up builds the screens: a touch screen floats their joystick.
  world.Get<engine::InputPrompts>().touchScreen = SDL_GetNumTouchDevices() > 0;
  // Scripts and recordings count in frames: fixed 1/60 s frames make a windowed run repeatable.
  if (!options.record.empty() || !options.inputScript.empty()) world.time().deterministic = true;
  if (options.afterPreferencesWrite)
    world.Get<engine::Preferences>().SetAfterWrite(options.afterPreferencesWrite);
  try {
    s->app->StartUp(&out);
    // The control layout file lives beside the store and is copied out with it.
    world.Get<UI::TouchLayoutStore>().afterWrite = options.afterPreferencesWrite;
    Prepare(*s->app, options, s->content, true);
    StartRecording(*s->app, options);
  } catch (const std::exception& e) {
    err << "valdrin: " << e.what() << "\n";
    status = 1;
    return nullptr;
  }
  // Each sprite is drawn the first time it shows: a run holds only the pictures it uses.
  s->images = SpriteImages::Lazy(s->content.sprites);
  s->atlas = std::make_unique<SpriteAtlas>(s->renderer, *s->images, world.log(), true);
  s->text = std::make_unique<TextCache>(s->renderer, VALDRIN_FONT_PATH, world.log());
  s->drawer = std::make_unique<DrawListRenderer>(s->renderer, *s->atlas, *s->text);
  if (auto mixer = MixerBackend::Open(s->content.sounds, world.log()))
    world.Get<engine::Audio>().SetBackend(std::move(mixer));

  std::vector<std::string> problems;
  std::string bindingsPath = (std::filesystem::path(s->app->dataDir()) / "controls.json").string();
  s->devices =
      std::make_unique<InputDevices>(world, Bindings::LoadOrCreate(bindingsPath, problems));
  for (const std::string& p : problems) world.log().Warning("Controls: {}", p);
  s->devices->OpenPluggedGamepads();
  world.Get<engine::Haptics>().device = [devices = s->devices.get()](int ms, float strength) {
    devices->Rumble(ms, strength);
  };
  s->frames = FramesToRun(run, options);
  s->run = run;
  s->options = options;
  s->screenshotPath = options.screenshot;
  s->shotAt =
      options.screenshot.empty() ? -1 : (options.atFrame >= 0 ? options.atFrame : s->frames);
  s->last = s->passStart = Clock::now();
  status = 0;
  return std::unique_ptr<WindowSession>(new WindowSession(std::move(s)));
}

bool WindowSession::Step() {
  State& s = *s_;
  if (!s.running || (s.frames >= 0 && s.ticked >= s.frames)) return false;
  engine::World& world = s.app->world();
  auto passStart = Clock::now();
  s.passMs = MsBetween(s.passStart, passStart);
  s.passStart = passStart;
  glm::ivec2 windowSize;
  SDL_GetWindowSize(s.window, &windowSize.x, &windowSize.y);
  // A window (or a phone) turned upright shows the portrait layout of the on-screen controls.
  world.Get<engine::Display>().pixels = windowSize;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) s.running = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) s.paused = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
      s.paused = false;
      s.last = Clock::now();  // no jump in game time after the pause
    }
    // A window that loses the focus or is minimised is the phone's app going to the background;
    // the notifier passes on changes only.
    if (e.type == SDL_WINDOWEVENT) {
      auto& appState = world.Get<engine::AppStateNotifier>();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        appState.Report(engine::AppState::Background);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) appState.Report(engine::AppState::Foreground);
    }
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      SDL_Keycode k = e.key.keysym.sym;
      bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
        bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        continue;  // Alt+Enter must not also submit
      }
      if (k == SDLK_F3) {
        s.overlay = !s.overlay;
        world.Get<engine::Physics>().debugDraw = s.overlay;
      }
      if (k == SDLK_F12) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(s.renderer, &w, &h);
        s.Screenshot((std::filesystem::path(s.app->dataDir()) / "screenshots" /
                      ("valdrin-" + Timestamp() + ".png"))
                         .string(),
                     w, h);
      }
    }
    s.devices->Handle(e, windowSize);
  }
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(s.renderer, &outW, &outH);
  auto now = Clock::now();
  // The first frame would otherwise carry the whole start-up as its delta.
  float delta = s.ticked == 0 ? static_cast<float>(kTargetFrameSeconds)
                              : std::chrono::duration<float>(now - s.last).count();
  s.last = now;
  s.frameMs = 0;
  if (!s.paused) {
    if (engine::Camera* cam = world.Get<engine::Renderer>().MainCamera())
      cam->aspect = outH > 0 ? static_cast<float>(outW) / outH : cam->aspect;
    s.devices->Apply();
    s.app->Frame(delta);
    ++s.ticked;
    s.frameMs = MsBetween(now, Clock::now());
    if (s.ticked == s.shotAt && !s.Screenshot(s.screenshotPath, outW, outH)) s.status = 1;
  }
  auto drawStart = Clock::now();
  if (s.overlay) {
    engine::DrawList withOverlay = world.LastDrawList();
    AddOverlay(withOverlay, s.passMs, withOverlay.world.size() + withOverlay.canvas.size(),
               world.ObjectCount());
    s.drawer->Render(withOverlay, outW, outH);
  } else {
    s.drawer->Render(world.LastDrawList(), outW, outH);
  }
  SDL_RenderPresent(s.renderer);
  s.drawMs = MsBetween(drawStart, Clock::now());
  return true;
}

bool WindowSession::Paused() const {
  return s_->paused;
}
double WindowSession::LastFrameMs() const {
  return s_->frameMs;
}
double WindowSession::LastDrawMs() const {
  return s_->drawMs;
}

int WindowSession::Finish() {
  engine::World& world = s_->app->world();
  world.Get<engine::Haptics>().device = nullptr;
  world.Get<engine::Audio>().SetBackend(nullptr);
  s_->out << fmt::format("Ran {} frames: {:.3f} s of game time, {} objects\n",
                         world.time().FrameCount(), world.time().TimeSinceStart(),
                         world.ObjectCount());
  if (!FinishRun(*s_->app, s_->run, s_->options, s_->out, s_->err)) s_->status = 1;
  return s_->status;
}

}  // namespace Valdrin::App
