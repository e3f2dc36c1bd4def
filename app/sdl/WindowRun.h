#pragma once

#include <iosfwd>

#include "app/FrontEnd.h"

namespace Valdrin::App {

// The windowed program: a resizable window (F11 or Alt+Enter for fullscreen), drawing paced to
// the display at 60 frames per second, sound through SDL_mixer, keyboard, gamepads, mouse and
// touch. F3 shows the debug overlay, F12 writes a screenshot into the data folder. Losing the
// window's focus pauses the game. Returns the exit status; without a display it says so and
// returns 2.
int RunWindowed(const RunOptions& run, const FrontEndOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Valdrin::App
