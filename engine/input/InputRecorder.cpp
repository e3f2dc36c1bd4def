/*
 * Writes input as text lines that begin with a frame number. Each EarlyUpdate compares the chosen
 * controls with the values last written and adds a line only for a change, while pointer events
 * are added as they arrive.
 */
#include "engine/input/InputRecorder.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

void InputRecorder::Start(std::set<std::string, std::less<>> controls) {
  world_.Get<Input>();
  controls_ = std::move(controls);
  // Forgetting the old values makes every control count as released or 0, so a button already held
  // is written as a press on frame 0.
  buttons_.clear();
  axes_.clear();
  lines_.clear();
  frame_ = 0;
  recording_ = true;
}

void InputRecorder::RecordPointer(std::string_view phase, int pointerId, float x, float y) {
  if (!recording_) return;
  // The shortest texts that read back as the same floats.
  lines_ += fmt::format("{} pointer {} {} {} {}\n", frame_, phase, pointerId, x, y);
}

void InputRecorder::EarlyUpdate() {
  if (!recording_) return;
  const Input& input = world_.Get<Input>();
  input.ForEachButton([&](std::string_view name, bool held) {
    if (!controls_.contains(name)) return;
    auto [it, added] = buttons_.try_emplace(std::string(name), false);
    if (it->second == held) return;
    it->second = held;
    lines_ += fmt::format("{} {} {}\n", frame_, held ? "press" : "release", name);
  });
  input.ForEachAxis([&](std::string_view name, float value) {
    if (!controls_.contains(name)) return;
    auto [it, added] = axes_.try_emplace(std::string(name), 0.0f);
    if (it->second == value) return;
    it->second = value;
    // The shortest text that reads back as the same float.
    lines_ += fmt::format("{} axis {} {}\n", frame_, name, value);
  });
  // Counted after writing, so pointer events arriving later carry the number of the next
  // EarlyUpdate.
  ++frame_;
}

}  // namespace engine
