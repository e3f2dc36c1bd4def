/*
 * Turns control names into the labels a player knows, alone or inside braces in a text.
 */
#include "engine/input/InputPrompts.h"

namespace engine {

std::string InputPrompts::LabelOf(std::string_view control) const {
  const auto& labels = device == InputDevice::gamepad ? gamepad : keyboard;
  if (device != InputDevice::touch)
    if (auto it = labels.find(control); it != labels.end() && !it->second.empty())
      return it->second;
  return std::string(control);
}

std::string InputPrompts::Fill(std::string_view text) const {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    size_t open = text.find('{', at);
    // For "Press {Jump}" open is 6 and close 11, so the name is the 4 characters from 7. Inserted
    // labels are not searched for braces.
    size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos) {
      out.append(text.substr(at));
      break;
    }
    out.append(text.substr(at, open - at));
    out += LabelOf(text.substr(open + 1, close - open - 1));
    at = close + 1;
  }
  return out;
}

}  // namespace engine
