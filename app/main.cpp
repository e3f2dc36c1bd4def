/*
 * Runs start-up in stages: parsing the command line or the windowless run can each end the program
 * with its own exit status, and only otherwise is a window tried.
 */
#include <iostream>

#include "app/CommandLine.h"

#if VALDRIN_HAS_SDL
#include "app/sdl/WindowRun.h"
#endif

int main(int argc, char** argv) {
  Valdrin::App::CommandLine line;
  if (auto status = Valdrin::App::ParseCommandLine(argc, argv, line, std::cout, std::cerr))
    return *status;
  if (auto status = Valdrin::App::RunWithoutWindow(line, std::cout, std::cerr)) return *status;
#if VALDRIN_HAS_SDL
  return Valdrin::App::RunWindowed(line.run, line.frontEnd, std::cout, std::cerr);
#else
  std::cerr << "valdrin: this build has no SDL, so it has no window. Run with --headless.\n";
  return 2;
#endif
}
