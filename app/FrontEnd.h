#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "app/art/SpriteBook.h"
#include "engine/audio/SoundSynth.h"
#include "game/wiring/GameApp.h"

namespace Valdrin::App {

// What the front end adds to the game's own run options.
struct FrontEndOptions {
  // Start in the sandbox map instead of the game's first scene.
  bool sandbox = false;
  // The sandbox's hero by its CharacterType name (LunaShadow, Nova, SergeantSteel); empty: the
  // saved choice.
  std::string hero;
  // Timed control presses fed into Input (format in app/README.md).
  std::string inputScript;
  // Write the frame `atFrame` (or the last one) as PNG.
  std::string screenshot;
  int atFrame = -1;
  // Write the run's control changes, seed and options as an input script (app/Replay.h).
  std::string record;
  // Print "state-hash <16 hex digits>" as the run ends.
  bool stateHash = false;
  // Given to the preferences store (Preferences::SetAfterWrite) before the game starts.
  std::function<void()> afterPreferencesWrite;
  int width = 1280;
  int height = 720;
};

// The generated content: sound and sprite recipes. Load throws std::runtime_error naming the
// file, the JSON path and the fault.
struct Content {
  engine::SoundBank sounds;
  Art::SpriteBook sprites;
  static Content Load();
};

// Readies a started GameApp for play, windowed or not: registers every clip with its length,
// every sprite's size with the UI, the sandbox scene and the input script, then loads the first
// scene (the sandbox when asked, or when the game has no scene of its own yet, no level was asked
// for and a window is open). Throws std::runtime_error for an unreadable input script or an unknown
// hero.
void Prepare(GameApp& app, const FrontEndOptions& options, const Content& content, bool windowed);

// What a run does as it ends: writes the recording, prints the state hash. Returns false (with the
// message in `err`) when the recording cannot be written.
bool FinishRun(GameApp& app, const RunOptions& run, const FrontEndOptions& options,
               std::ostream& out, std::ostream& err);

// Frames to run: --frames when given, else up to the screenshot frame, else the headless default.
int FramesToRun(const RunOptions& run, const FrontEndOptions& options);

// The headless program: no window and no sound device, fixed 1/60 s frames. Returns the exit
// status.
int RunHeadlessGame(const RunOptions& run, const FrontEndOptions& options, std::ostream& out,
                    std::ostream& err);

}  // namespace Valdrin::App
