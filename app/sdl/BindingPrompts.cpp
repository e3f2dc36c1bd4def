/*
 * Rebuilds the prompt names from the current bindings. A keyboard control gets its first key with
 * a name and a pad control its first button, while axes get a pair of keys or the stick. The
 * helpers only turn SDL names into labels; FillPrompts does the writing.
 */
#include "app/sdl/BindingPrompts.h"

#include <string_view>
#include <utility>

#include "engine/input/InputPrompts.h"
#include "game/core/Controls.h"

namespace Valdrin::App {

namespace {

// SDL's game-controller names as printed on the usual pads.
std::string PadLabel(std::string_view name) {
  static constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
      {"a", "A"},
      {"b", "B"},
      {"x", "X"},
      {"y", "Y"},
      {"back", "Back"},
      {"start", "Start"},
      {"guide", "Guide"},
      {"leftstick", "L3"},
      {"rightstick", "R3"},
      {"leftshoulder", "LB"},
      {"rightshoulder", "RB"},
      {"lefttrigger", "LT"},
      {"righttrigger", "RT"},
      {"dpup", "D-pad up"},
      {"dpdown", "D-pad down"},
      {"dpleft", "D-pad left"},
      {"dpright", "D-pad right"},
      {"misc1", "Share"}};
  for (auto& [sdl, label] : kLabels)
    if (sdl == name) return std::string(label);
  return std::string(name);
}

std::string KeyLabel(const std::vector<SDL_Scancode>& keys) {
  // The first key that SDL has a name for wins, so later alternatives are not shown. An empty
  // result means that none has one.
  for (SDL_Scancode k : keys)
    if (const char* name = SDL_GetScancodeName(k); name && *name) return name;
  return {};
}

}  // namespace

void FillPrompts(const Bindings& bindings, engine::InputPrompts& prompts) {
  prompts.keyboard.clear();
  prompts.gamepad.clear();
  for (auto& [control, keys] : bindings.keys) prompts.keyboard[control] = KeyLabel(keys);
  for (auto& [axis, keys] : bindings.keyAxes) {
    std::string negative = KeyLabel(keys.negative), positive = KeyLabel(keys.positive);
    // An axis with a nameless side gets no entry rather than half a pair.
    if (!negative.empty() && !positive.empty()) prompts.keyboard[axis] = negative + "/" + positive;
  }
  // A control with no buttons gets no gamepad entry, whereas one with no keys gets an empty
  // keyboard entry.
  for (auto& [control, buttons] : bindings.pad)
    if (!buttons.empty()) prompts.gamepad[control] = PadLabel(buttons.front());
  // Both axes are the left stick as well as whatever d-pad buttons they have.
  prompts.gamepad[std::string(Controls::kHorizontal)] = "left stick";
  prompts.gamepad[std::string(Controls::kVertical)] = "left stick";
}

}  // namespace Valdrin::App
