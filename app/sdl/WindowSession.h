#pragma once

#include <iosfwd>
#include <memory>

#include "app/FrontEnd.h"

namespace Valdrin::App {

// One windowed game: the SDL window and renderer, the game, its devices and sound. Step() runs
// one pass (events, a frame of the game, drawing); the desktop program calls it in a loop paced
// to the display, the browser from the page's frame callback.
class WindowSession {
 public:
  // Opens the window and readies the game. On failure returns null with the exit status in
  // `status` (2: no display, 1: bad content or options) and the reason written to `err`.
  static std::unique_ptr<WindowSession> Open(const RunOptions& run, const FrontEndOptions& options,
                                             std::ostream& out, std::ostream& err, int& status);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // One pass. False once the run is over (the window closed, or the frame limit reached).
  bool Step();
  // Whether the last Step ran a frame of the game (not while the window lacks the focus).
  bool Paused() const;
  // Milliseconds the last Step spent in the game's frame and in drawing it.
  double LastFrameMs() const;
  double LastDrawMs() const;
  // Prints what the run did; returns the exit status (1 when a screenshot could not be written).
  int Finish();

 private:
  struct State;
  explicit WindowSession(std::unique_ptr<State> state);
  std::unique_ptr<State> s_;
};

}  // namespace Valdrin::App
