#include "app/sdl/WindowRun.h"

#include <chrono>

#include <SDL.h>

#include "app/sdl/WindowSession.h"

namespace Valdrin::App {

int RunWindowed(const RunOptions& run, const FrontEndOptions& options, std::ostream& out,
                std::ostream& err) {
  constexpr double kTargetFrameSeconds = 1.0 / 60.0;
  int status = 0;
  auto session = WindowSession::Open(run, options, out, err, status);
  if (!session) return status;
  for (;;) {
    auto passStart = std::chrono::steady_clock::now();
    if (!session->Step()) break;
    // Vsync paces us on most displays; sleep off what is left of the frame where it does not.
    double spent =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - passStart).count();
    if (session->Paused())
      SDL_Delay(50);
    else if (spent < kTargetFrameSeconds - 0.001)
      SDL_Delay(static_cast<Uint32>((kTargetFrameSeconds - spent) * 1000));
  }
  return session->Finish();
}

}  // namespace Valdrin::App
