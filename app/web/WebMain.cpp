// The browser's program. The page (web/index.html) calls main once the packed files and the
// saved data folder are ready and the player has tapped to start; main opens the game and hands
// its frames to the browser's frame callback, then returns.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "app/UrlQuery.h"
#include "app/sdl/WindowSession.h"

namespace {

// The data folder lives in the browser's IndexedDB; web/pre.js mounts and loads it before main.
constexpr const char* kDataDir = "/data";
constexpr const char* kScriptsDir = "/scripts";
// Frames between two frame-cost lines on the console.
constexpr int kStatsEvery = 600;

// clang-format off
EM_JS(char*, PageQuery, (), {
  return stringToNewUTF8(window.location.search);
});
EM_JS(void, SyncDataFolder, (), {
  Module.valdrinSyncData();
});
EM_JS(void, PageShowError, (const char* text), {
  if (Module.valdrinShowError) Module.valdrinShowError(UTF8ToString(text));
});
EM_JS(void, PageEnded, (int status), {
  if (Module.valdrinEnded) Module.valdrinEnded(status);
});
// clang-format on

struct FrameStats {
  int frames = 0;
  double game = 0, draw = 0, slowest = 0;
  void Add(double gameMs, double drawMs) {
    ++frames;
    game += gameMs;
    draw += drawMs;
    slowest = std::max(slowest, gameMs + drawMs);
  }
};

struct WebRun {
  std::unique_ptr<Valdrin::App::WindowSession> session;
  bool firstFrame = true;
  int frame = 0;
  FrameStats stats;
};

void Fail(const std::string& message, int status) {
  std::cerr << message << std::endl;
  PageShowError(message.c_str());
  PageEnded(status);
}

void Tick(void* arg) {
  auto* run = static_cast<WebRun*>(arg);
  if (!run->session->Step()) {
    emscripten_cancel_main_loop();
    int status = run->session->Finish();
    std::cout.flush();
    run->session.reset();
    PageEnded(status);
    delete run;
    return;
  }
  if (run->firstFrame) {
    run->firstFrame = false;
    std::cout << fmt::format("First frame drawn {:.0f} ms after the page opened",
                             emscripten_get_now())
              << std::endl;
  }
  if (run->session->Paused()) return;
  run->stats.Add(run->session->LastFrameMs(), run->session->LastDrawMs());
  if (++run->frame % kStatsEvery == 0) {
    const FrameStats& s = run->stats;
    std::cout
        << fmt::format(
               "Frame cost, frames {}-{}: {:.2f} ms game + {:.2f} ms drawing a frame on average, "
               "slowest {:.2f} ms",
               run->frame - s.frames + 1, run->frame, s.game / s.frames, s.draw / s.frames,
               s.slowest)
        << std::endl;
    run->stats = {};
  }
}

}  // namespace

int main() {
  std::string error;
  char* query = PageQuery();
  auto fromQuery = Valdrin::App::ArgumentsFromQuery(query, kScriptsDir, error);
  std::free(query);
  if (!fromQuery) {
    Fail("valdrin: " + error, 1);
    return 1;
  }
  std::vector<std::string> args{"valdrin", fmt::format("--data-dir={}", kDataDir)};
  args.insert(args.end(), fromQuery->begin(), fromQuery->end());
  std::vector<const char*> argv;
  for (auto& a : args) argv.push_back(a.c_str());

  Valdrin::App::CommandLine line;
  std::ostringstream errors;
  if (auto status = Valdrin::App::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), line,
                                                   std::cout, errors)) {
    Fail(errors.str(), *status);
    return *status;
  }
  if (auto status = Valdrin::App::RunWithoutWindow(line, std::cout, std::cerr)) {
    PageEnded(*status);
    return *status;
  }
  line.frontEnd.afterPreferencesWrite = [] { SyncDataFolder(); };

  int status = 0;
  std::ostringstream openErrors;
  auto run = std::make_unique<WebRun>();
  run->session =
      Valdrin::App::WindowSession::Open(line.run, line.frontEnd, std::cout, openErrors, status);
  if (!run->session) {
    Fail(openErrors.str(), status);
    return status;
  }
  // The browser's frame callback drives the game; main returns and the page lives on.
  emscripten_set_main_loop_arg(Tick, run.release(), 0, 0);
  return 0;
}
