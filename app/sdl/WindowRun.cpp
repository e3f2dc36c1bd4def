#include "app/sdl/WindowRun.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <ostream>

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
#include "engine/input/Haptics.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"

namespace Valdrin::App {

namespace {

constexpr double kTargetFrameSeconds = 1.0 / 60.0;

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
  std::string lines[] = {fmt::format("{:.1f} ms a frame ({:.0f} fps)", frameMs, frameMs > 0 ? 1000 / frameMs : 0),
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

// A machine without a graphics card's device node can only have OpenGL drawn by the CPU; trying it
// would load the GL driver (some 60 MB) just to put it aside.
bool HasGraphicsDevice() {
  std::error_code error;
  for (const char* dir : {"/dev/dri", "/dev"}) {
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
      std::string name = entry.path().filename().string();
      if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0 || name.rfind("nvidia", 0) == 0) return true;
    }
  }
  return false;
}

// Whether the renderer is OpenGL on a driver that rasterises on the CPU.
bool OnSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  std::string_view text(reinterpret_cast<const char*>(name));
  return text.find("llvmpipe") != std::string_view::npos || text.find("softpipe") != std::string_view::npos ||
         text.find("Software Rasterizer") != std::string_view::npos;
}

}  // namespace

int RunWindowed(const RunOptions& runOptions, const FrontEndOptions& options, std::ostream& out, std::ostream& err) {
  SdlSession sdl;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    err << "valdrin: no display is available (" << SDL_GetError()
        << "). Run with --headless to play without a window.\n";
    return 2;
  }
  // With no display SDL falls back to drawing off screen: the player would see nothing. Such a
  // driver is only used when asked for by name (SDL_VIDEODRIVER).
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    err << "valdrin: no display is available (SDL could only draw off screen). Run with --headless to play "
           "without a window.\n";
    return 2;
  }
  sdl.ttf = TTF_Init() == 0;
  Content content;
  try {
    content = Content::Load();
  } catch (const std::exception& e) {
    err << "valdrin: " << e.what() << "\n";
    return 1;
  }
  // The software renderer draws into the window's own surface; without this SDL would put an
  // OpenGL renderer behind that surface, loading the GL driver (some 60 MB) for nothing.
  const char* render = std::getenv("SDL_RENDER_DRIVER");
  if ((render && std::string_view(render) == "software") || (!render && !HasGraphicsDevice()))
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  auto openWindow = [&options] {
    return SDL_CreateWindow("Valdrin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  };
  SDL_Window* window = openWindow();
  if (!window) {
    err << "valdrin: cannot open a window (" << SDL_GetError() << "). Run with --headless to play without one.\n";
    return 2;
  }
  bool chosen = std::getenv("SDL_RENDER_DRIVER") != nullptr;
  if (!chosen && !HasGraphicsDevice()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer && !chosen && OnSoftwareGl(renderer)) {
    // OpenGL drawn by the CPU (no graphics card: Mesa's llvmpipe) is slower than SDL's own
    // software renderer and holds twice the memory, so the software one draws instead, in a new
    // window without OpenGL (closing the GL one lets the GL driver go).
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    SDL_DestroyWindow(window);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window = openWindow();
    if (!window) {
      err << "valdrin: cannot open a window (" << SDL_GetError() << "). Run with --headless to play without one.\n";
      return 2;
    }
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    err << "valdrin: cannot draw into the window (" << SDL_GetError() << ")\n";
    SDL_DestroyWindow(window);
    return 2;
  }

  int status = 0;
  {
    RunOptions run = runOptions;
    run.headless = false;
    GameApp app(run);
    engine::World& world = app.world();
    // Scripts and recordings count in frames: fixed 1/60 s frames make a windowed run repeatable.
    if (!options.record.empty() || !options.inputScript.empty()) world.time().deterministic = true;
    try {
      app.StartUp(&out);
      Prepare(app, options, content, true);
      StartRecording(app, options);
    } catch (const std::exception& e) {
      err << "valdrin: " << e.what() << "\n";
      status = 1;
    }
    if (status == 0) {
      // Each sprite is drawn the first time it shows: a run holds only the pictures it uses.
      SpriteImages images = SpriteImages::Lazy(content.sprites);
      SpriteAtlas atlas(renderer, images, world.log(), true);
      TextCache text(renderer, VALDRIN_FONT_PATH, world.log());
      DrawListRenderer drawer(renderer, atlas, text);
      if (auto mixer = MixerBackend::Open(content.sounds, world.log())) world.Get<engine::Audio>().SetBackend(std::move(mixer));

      std::vector<std::string> problems;
      std::string bindingsPath = (std::filesystem::path(app.dataDir()) / "controls.json").string();
      InputDevices devices(world, Bindings::LoadOrCreate(bindingsPath, problems));
      for (const std::string& p : problems) world.log().Warning("Controls: {}", p);
      devices.OpenPluggedGamepads();
      world.Get<engine::Haptics>().device = [&devices](int ms, float strength) { devices.Rumble(ms, strength); };

      auto screenshot = [&](const std::string& path, int w, int h) {
        SoftwareFrame frame(w, h, images, world.log());
        frame.Render(world.LastDrawList());
        std::string error;
        if (frame.SavePng(path, error)) world.log().Info("Screenshot written to {}", path);
        else world.log().Error("Cannot write the screenshot {}: {}", path, error);
        return error.empty();
      };

      int frames = FramesToRun(run, options);
      int shotAt = options.screenshot.empty() ? -1 : (options.atFrame >= 0 ? options.atFrame : frames);
      bool running = true, paused = false, overlay = false;
      int ticked = 0;
      auto last = std::chrono::steady_clock::now();
      double frameMs = 0;
      while (running && (frames < 0 || ticked < frames)) {
        auto frameStart = std::chrono::steady_clock::now();
        glm::ivec2 windowSize;
        SDL_GetWindowSize(window, &windowSize.x, &windowSize.y);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
          if (e.type == SDL_QUIT) running = false;
          if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) paused = true;
          if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            paused = false;
            last = std::chrono::steady_clock::now();  // no jump in game time after the pause
          }
          if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            SDL_Keycode k = e.key.keysym.sym;
            bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
              bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
              SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
              continue;  // Alt+Enter must not also submit
            }
            if (k == SDLK_F3) {
              overlay = !overlay;
              world.Get<engine::Physics>().debugDraw = overlay;
            }
            if (k == SDLK_F12) {
              int w = 0, h = 0;
              SDL_GetRendererOutputSize(renderer, &w, &h);
              screenshot((std::filesystem::path(app.dataDir()) / "screenshots" / ("valdrin-" + Timestamp() + ".png")).string(), w, h);
            }
          }
          devices.Handle(e, windowSize);
        }
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer, &outW, &outH);
        auto now = std::chrono::steady_clock::now();
        // The first frame would otherwise carry the whole start-up as its delta.
        float delta = ticked == 0 ? static_cast<float>(kTargetFrameSeconds) : std::chrono::duration<float>(now - last).count();
        last = now;
        if (!paused) {
          if (engine::Camera* cam = world.Get<engine::Renderer>().MainCamera())
            cam->aspect = outH > 0 ? static_cast<float>(outW) / outH : cam->aspect;
          devices.Apply();
          app.Frame(delta);
          ++ticked;
          if (ticked == shotAt && !screenshot(options.screenshot, outW, outH)) status = 1;
        }
        if (overlay) {
          engine::DrawList withOverlay = world.LastDrawList();
          AddOverlay(withOverlay, frameMs, withOverlay.world.size() + withOverlay.canvas.size(), world.ObjectCount());
          drawer.Render(withOverlay, outW, outH);
        } else {
          drawer.Render(world.LastDrawList(), outW, outH);
        }
        SDL_RenderPresent(renderer);
        // Vsync paces us on most displays; sleep off what is left of the frame where it does not.
        double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
        if (paused) SDL_Delay(50);
        else if (spent < kTargetFrameSeconds - 0.001) SDL_Delay(static_cast<Uint32>((kTargetFrameSeconds - spent) * 1000));
        frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
      }
      world.Get<engine::Haptics>().device = nullptr;
      world.Get<engine::Audio>().SetBackend(nullptr);
      out << fmt::format("Ran {} frames: {:.3f} s of game time, {} objects\n", world.time().FrameCount(),
                         world.time().TimeSinceStart(), world.ObjectCount());
      if (!FinishRun(app, run, options, out, err)) status = 1;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return status;
}

}  // namespace Valdrin::App
