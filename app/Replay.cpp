/*
 * Saves the controls and pointer events of a run as a text script, and starts the same run from
 * such a script. For a recording, StartRecording hooks the recorder to the world before the frames
 * run, and WriteRecording later puts `#!` option lines in front of the recorded lines. For a
 * replay, ReadReplayHeader and ApplyReplayHeader restore those options while the command line is
 * parsed, and PlayScriptPointers carries the pointer events into the UI. Writer and reader must
 * agree on the option names, because an unknown one is an error.
 */
#include "app/Replay.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/core/TextFile.h"
#include "engine/input/InputPrompts.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/NavigationControls.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Controls.h"

namespace Valdrin::App {

namespace {

constexpr std::string_view kMark = "#!";

// Accepts only text that is a number from end to end: "42x", " 42", an empty text and a value too
// large for T all return false. from_chars stops at the first foreign character without an error,
// hence the test of `end`.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// "0:1" gives {0, 1}. The first colon splits, so "1:2:3" fails on its rest "2:3", and an empty
// side fails too. `level` may be half written when this returns false.
bool ParseLevel(const std::string& text, std::pair<int, int>& level) {
  auto colon = text.find(':');
  if (colon == std::string::npos) return false;
  return ParseNumber(text.substr(0, colon), level.first) &&
         ParseNumber(text.substr(colon + 1), level.second) && level.first >= 0 && level.second >= 0;
}

}  // namespace

// Lines that do not begin with `#!` are skipped unchecked. A repeated option replaces the earlier
// one. "#! seed 42" becomes the words `seed` and `42`; splitting at white space also drops the
// carriage return of a Windows line ending.
ReplayHeader ReadReplayHeader(const std::string& path) {
  // The same file rules as the script itself: a regular file of bounded size (never /dev/zero).
  std::istringstream in(
      engine::ReadTextFile(path, engine::InputScript::kMaxBytes, "input scripts"));
  ReplayHeader header;
  std::string line;
  int lineNo = 0;
  // Never returns. Reading w[0] below relies on that after the test for an empty line.
  auto fail = [&](const std::string& what) {
    throw std::runtime_error(fmt::format("{}:{}: {}", path, lineNo, what));
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.rfind(kMark, 0) != 0) continue;
    std::istringstream words(line.substr(kMark.size()));
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) fail("empty run option after '#!'");
    const std::string& key = w[0];
    // Throws unless exactly one word follows the key. The conditions below call it before their
    // messages read w[1], so that word exists by then.
    auto value = [&]() -> const std::string& {
      if (w.size() != 2) fail(fmt::format("expected '#! {} <value>'", key));
      return w[1];
    };
    if (key == "seed") {
      std::uint64_t seed = 0;
      if (!ParseNumber(value(), seed)) fail(fmt::format("'{}' is not a seed", w[1]));
      header.seed = seed;
    } else if (key == "sandbox") {
      if (w.size() != 1) fail("expected '#! sandbox'");
      header.sandbox = true;
    } else if (key == "hero") {
      // Kept as text. Whether it names a playable hero is tested later, by ParseCommandLine when
      // there is a level and by Prepare for the sandbox.
      header.hero = value();
    } else if (key == "level") {
      std::pair<int, int> level;
      if (!ParseLevel(value(), level)) fail(fmt::format("'{}' is not ACT:LEVEL", w[1]));
      header.level = level;
    } else if (key == "frames") {
      int frames = 0;
      if (!ParseNumber(value(), frames) || frames < 0)
        fail(fmt::format("'{}' is not a frame count", w[1]));
      header.frames = frames;
    } else {
      fail(fmt::format("unknown run option '{}' (seed, sandbox, hero, level or frames)", key));
    }
  }
  return header;
}

// Each option is decided alone: with `--seed 7` and a script that says seed 42 and level 0:1, the
// seed stays 7 and the level becomes 0:1. A script can turn the sandbox on but not off.
void ApplyReplayHeader(const ReplayHeader& header, const GivenOptions& given, RunOptions& run,
                       FrontEndOptions& frontEnd) {
  if (header.seed && !given.seed) run.seed = header.seed;
  if (header.sandbox && !given.sandbox) run.sandbox = frontEnd.sandbox = true;
  if (!header.hero.empty() && !given.hero) frontEnd.hero = header.hero;
  if (header.level && !given.level) run.level = header.level;
  if (header.frames && !given.frames) run.frames = *header.frames;
}

// The names are copied into owned strings, and the set keeps a name once if both groups of
// controls use it.
std::set<std::string, std::less<>> RecordableControls() {
  std::set<std::string, std::less<>> names;
  for (std::string_view n : {Controls::kHorizontal, Controls::kVertical, Controls::kFire,
                             Controls::kJump, Controls::kDash, Controls::kSkill, Controls::kReload,
                             Controls::kChangeGun, Controls::kPause, Controls::kBack})
    names.emplace(n);
  for (std::string_view n : Controls::kItems) names.emplace(n);
  namespace nav = engine::NavigationControls;
  for (std::string_view n :
       {nav::kUp, nav::kDown, nav::kLeft, nav::kRight, nav::kSubmit, nav::kCancel})
    names.emplace(n);
  return names;
}

void StartRecording(GameApp& app, const FrontEndOptions& options) {
  if (options.record.empty()) return;
  // The observer below keeps this reference, so the recorder must live as long as the UI system
  // can call it; both belong to the same world.
  auto& recorder = app.world().Get<engine::InputRecorder>();
  recorder.Start(RecordableControls());
  // Mouse and fingers on the on-screen controls and the windows: whatever sends them.
  app.world().Get<engine::UiSystem>().pointerObserver =
      [&recorder](engine::UiSystem::PointerPhase phase, int id, glm::vec2 at) {
        using Phase = engine::UiSystem::PointerPhase;
        recorder.RecordPointer(phase == Phase::Down   ? "down"
                               : phase == Phase::Move ? "move"
                                                      : "up",
                               id, at.x, at.y);
      };
}

// The sink keeps a reference to the world, which must stay alive while the player can call it.
// Events other than the three pointer kinds are ignored here.
void PlayScriptPointers(engine::World& world) {
  world.Get<engine::InputScriptPlayer>().SetPointerSink(
      [&world](const engine::InputScript::Event& e) {
        auto& ui = world.Get<engine::UiSystem>();
        glm::vec2 at{e.x, e.y};
        switch (e.kind) {
          case engine::InputScript::Kind::PointerDown:
            // As the devices do: a press makes the game show and name the on-screen controls.
            world.Get<engine::InputPrompts>().Used(engine::InputDevice::touch);
            ui.PointerDown(e.pointer, at);
            break;
          case engine::InputScript::Kind::PointerMove:
            ui.PointerMove(e.pointer, at);
            break;
          case engine::InputScript::Kind::PointerUp:
            ui.PointerUp(e.pointer, at);
            break;
          default:
            break;
        }
      });
}

bool WriteRecording(GameApp& app, const RunOptions& run, const FrontEndOptions& options,
                    std::string& error) {
  if (options.record.empty()) return true;
  const auto& recorder = app.world().Get<engine::InputRecorder>();
  std::string text =
      "# Recorded by valdrin --record: play it back with --input-script FILE (on saves in the\n"
      "# state this run started from). The '#!' lines are the options of the run.\n";
  // Written even when no seed was chosen, so that the replay gets the default seed by its number.
  text += fmt::format("#! seed {}\n", run.seed.value_or(engine::Random::kDefaultSeed));
  if (run.sandbox) text += "#! sandbox\n";
  if (!options.hero.empty()) text += fmt::format("#! hero {}\n", options.hero);
  if (run.level) text += fmt::format("#! level {}:{}\n", run.level->first, run.level->second);
  // The count that was recorded and not the one asked for, so a run that stopped early replays to
  // the same length.
  text += fmt::format("#! frames {}\n", recorder.FramesRecorded());
  text += recorder.Lines();
  std::ofstream out(options.record, std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a failed write may show in the stream state only after this. A
  // file that could not be opened has left the stream failed as well.
  out.close();
  if (!out) {
    error = fmt::format("cannot write the recording {}", options.record);
    return false;
  }
  return true;
}

}  // namespace Valdrin::App
