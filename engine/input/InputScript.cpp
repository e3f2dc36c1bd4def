/*
 * Turns a text script into a list of events ordered by frame, then replays them into Input and a
 * pointer sink. Parse checks each line as it reads it and throws at the first one it cannot
 * accept, so a script that comes back is complete. Play rewinds the player; from then on
 * EarlyUpdate applies what is due and steps the frame counter, and at the end of the frame
 * InputScriptPointers has the player send the coming frame's pointer lines. Both paths move the
 * same index, next_, so an event is applied once.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/TextFile.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

bool Contains(const std::vector<std::string_view>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Texts quoted in messages are cut short: a script line may be anything.
std::string Quoted(std::string_view text) {
  constexpr size_t kShown = 40;
  // The length is counted in bytes: a word of 50 shows its first 40 and then "(50 characters)".
  if (text.size() <= kShown) return fmt::format("'{}'", text);
  return fmt::format("'{}...' ({} characters)", text.substr(0, kShown), text.size());
}

// Finds a control that differs from the name only in case, so "jump" brings up "Jump" if that is
// known. Buttons are tried before axes, and with no match the text is empty and the message ends
// without a hint.
std::string Suggestion(const InputScript::Controls& controls, std::string_view name) {
  auto lower = [](std::string_view t) {
    std::string out(t);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  for (const auto* list : {&controls.buttons, &controls.axes})
    for (std::string_view known : *list)
      if (lower(known) == lower(name)) return fmt::format(" (did you mean {}?)", known);
  return "";
}

}  // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& source,
                               const Controls* controls) {
  InputScript script;
  int lineNo = 0;
  // Takes lineNo by reference, so a message names the line being read when it is thrown.
  auto fail = [&](const std::string& what) {
    throw std::runtime_error(fmt::format("{}:{}: {}", source, lineNo, what));
  };
  for (size_t start = 0; start < text.size();) {
    // A last line without a newline makes find return npos, which min turns into the text's end.
    // start then passes the size and the loop stops.
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    // Tested before the comment is cut off, so text after '#' counts towards the limit too.
    if (line.size() > kMaxLineLength)
      fail(fmt::format("line is longer than {} characters", kMaxLineLength));
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> w;
    for (size_t i = 0; i < line.size();) {
      while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      size_t from = i;
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
      if (i > from) w.push_back(line.substr(from, i - from));
    }
    if (w.empty()) continue;
    Event e;
    auto [last, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), e.frame);
    // The number must use up the whole word: "12x" stops at the x and is refused. So is "-1", as
    // the frame is unsigned and from_chars takes no minus sign for it.
    if (ec != std::errc() || last != w[0].data() + w[0].size())
      fail(fmt::format("{} is not a frame number", Quoted(w[0])));
    if (w.size() < 2) fail("expected press, release, axis or pointer after the frame");
    std::string_view verb = w[1];
    auto number = [&](std::string_view text) {
      float value = 0;
      try {
        std::string s(text);
        size_t used = 0;
        value = std::stof(s, &used);
        // stof stops quietly at the first character it cannot use, so "0.5abc" would pass as 0.5
        // without this test. Its own exceptions, for no number or one out of range, end in the
        // same message.
        if (used != s.size()) throw std::invalid_argument("trailing");
      } catch (const std::exception&) {
        fail(fmt::format("{} is not a number", Quoted(text)));
      }
      return value;
    };
    if (verb == "pointer") {
      if (w.size() != 6 || (w[2] != "down" && w[2] != "move" && w[2] != "up"))
        fail(fmt::format("expected '{} pointer down|move|up <id> <x> <y>'", w[0]));
      e.kind = w[2] == "down"   ? Kind::PointerDown
               : w[2] == "move" ? Kind::PointerMove
                                : Kind::PointerUp;
      auto [idEnd, idError] = std::from_chars(w[3].data(), w[3].data() + w[3].size(), e.pointer);
      if (idError != std::errc() || idEnd != w[3].data() + w[3].size() || e.pointer < 0 ||
          e.pointer > kMaxPointerId)
        fail(fmt::format("{} is not a pointer id (0 the mouse, 1..{} fingers)", Quoted(w[3]),
                         kMaxPointerId));
      e.x = number(w[4]);
      e.y = number(w[5]);
      // stof also reads "nan" and "inf", which are numbers to it but no position.
      if (!std::isfinite(e.x) || !std::isfinite(e.y))
        fail(fmt::format("pointer position {} {} is not a point", w[4], w[5]));
      script.events.push_back(std::move(e));
      // Pointer lines name no control, so they skip the control checks below.
      continue;
    }
    if (verb == "press" || verb == "release") {
      if (w.size() != 3) fail(fmt::format("expected '{} {} <Button>'", w[0], verb));
      e.kind = verb == "press" ? Kind::Press : Kind::Release;
    } else if (verb == "axis") {
      if (w.size() != 4) fail(fmt::format("expected '{} axis <Axis> <value>'", w[0]));
      e.kind = Kind::Axis;
      e.value = number(w[3]);
      // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
      if (!(e.value >= -1 && e.value <= 1))
        fail(fmt::format("axis value {} is outside -1..1", w[3]));
    } else {
      fail(fmt::format("unknown command {} (press, release, axis or pointer)", Quoted(verb)));
    }
    std::string_view control = w[2];
    if (controls) {
      // A name may stand in both lists; the event's kind then decides which list counts.
      bool button = Contains(controls->buttons, control), axis = Contains(controls->axes, control);
      if (!button && !axis)
        fail(fmt::format("unknown control {}{}", Quoted(control), Suggestion(*controls, control)));
      if (e.kind == Kind::Axis && !axis)
        fail(fmt::format("{} is a button: use press or release", control));
      if (e.kind != Kind::Axis && !button)
        fail(fmt::format("{} is an axis: use '{} axis {} <value>'", control, w[0], control));
    }
    e.control = std::string(control);
    script.events.push_back(std::move(e));
  }
  // The sort must be stable: a press and a release of one button in the same frame have to stay in
  // file order, or the button would end in the wrong state.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return script;
}

InputScript InputScript::Load(const std::string& path, const Controls* controls) {
  return Parse(ReadTextFile(path, kMaxBytes, "input scripts"), path, controls);
}

void InputScriptPlayer::Play(InputScript script) {
  // Input must be there before the first frame, or frame 0's changes would be latched a frame late.
  world_.Get<Input>();
  // This system's EndFrame is what calls DeliverPointers. Without it pointer lines would wait for
  // EarlyUpdate of their own frame.
  world_.Get<InputScriptPointers>();
  script_ = std::move(script);
  next_ = 0;
  frame_ = 0;
  playing_ = true;
}

void InputScriptPlayer::Apply(const InputScript::Event& e) {
  Input& input = world_.Get<Input>();
  switch (e.kind) {
    case InputScript::Kind::Press:
      input.SetButton(e.control, true);
      break;
    case InputScript::Kind::Release:
      input.SetButton(e.control, false);
      break;
    case InputScript::Kind::Axis:
      input.SetAxis(e.control, e.value);
      break;
    case InputScript::Kind::PointerDown:
    case InputScript::Kind::PointerMove:
    case InputScript::Kind::PointerUp:
      if (pointerSink_) pointerSink_(e);
      break;
  }
}

void InputScriptPlayer::EarlyUpdate() {
  // Before Play the frame counter stands still, so a script starts at its frame 0 whenever Play is
  // called.
  if (!playing_) return;
  // Frame 0's pointer lines, and any a control line of their frame held back from EndFrame.
  for (; next_ < script_.events.size() && script_.events[next_].frame <= frame_; ++next_)
    Apply(script_.events[next_]);
  // From here to the next EarlyUpdate frame_ names the coming frame. After frame 0's update it is
  // 1, so DeliverPointers at the end of frame 0 sends the pointer lines of frame 1.
  ++frame_;
}

void InputScriptPlayer::DeliverPointers() {
  if (!playing_) return;
  // Stops at the first control event even if pointer lines of the same frame follow it;
  // EarlyUpdate then applies the rest in order.
  for (; next_ < script_.events.size() && script_.events[next_].frame <= frame_ &&
         script_.events[next_].IsPointer();
       ++next_)
    Apply(script_.events[next_]);
}

void InputScriptPointers::EndFrame() {
  // TryGet leaves a World without a player as it is: there is nothing to deliver.
  if (auto* player = world_.TryGet<InputScriptPlayer>()) player->DeliverPointers();
}

}  // namespace engine
