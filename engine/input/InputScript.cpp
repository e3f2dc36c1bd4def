#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

InputScript InputScript::Parse(std::string_view text, const std::string& source) {
  InputScript script;
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& what) {
    throw std::runtime_error(fmt::format("{}:{}: {}", source, lineNo, what));
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    Event e;
    auto [end, ec] = std::from_chars(w[0].data(), w[0].data() + w[0].size(), e.frame);
    if (ec != std::errc() || end != w[0].data() + w[0].size())
      fail(fmt::format("'{}' is not a frame number", w[0]));
    if (w.size() < 2) fail("expected press, release or axis after the frame");
    const std::string& verb = w[1];
    if (verb == "press" || verb == "release") {
      if (w.size() != 3) fail(fmt::format("expected '{} {} <Button>'", w[0], verb));
      e.kind = verb == "press" ? Kind::Press : Kind::Release;
    } else if (verb == "axis") {
      if (w.size() != 4) fail(fmt::format("expected '{} axis <Axis> <value>'", w[0]));
      e.kind = Kind::Axis;
      try {
        size_t used = 0;
        e.value = std::stof(w[3], &used);
        if (used != w[3].size()) throw std::invalid_argument("trailing");
      } catch (const std::exception&) {
        fail(fmt::format("'{}' is not a number", w[3]));
      }
      if (!(e.value >= -1 && e.value <= 1))
        fail(fmt::format("axis value {} is outside -1..1", w[3]));
    } else {
      fail(fmt::format("unknown command '{}' (press, release or axis)", verb));
    }
    e.control = w[2];
    script.events.push_back(std::move(e));
  }
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return script;
}

InputScript InputScript::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

void InputScriptPlayer::Play(InputScript script) {
  // Input must be there before the first frame, or frame 0's changes would be latched a frame late.
  world_.Get<Input>();
  script_ = std::move(script);
  next_ = 0;
  frame_ = 0;
  playing_ = true;
}

void InputScriptPlayer::EarlyUpdate() {
  if (!playing_) return;
  Input& input = world_.Get<Input>();
  for (; next_ < script_.events.size() && script_.events[next_].frame <= frame_; ++next_) {
    const auto& e = script_.events[next_];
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
    }
  }
  ++frame_;
}

}  // namespace engine
