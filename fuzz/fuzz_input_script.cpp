// Input scripts are written by hand or recorded: parsing any text either gives events of known
// controls with values in -1..1, or an error naming the line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "engine/input/InputScript.h"
#include "game/core/Controls.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::InputScript::Controls controls = Valdrin::Controls::ScriptControls();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto script = engine::InputScript::Parse(text, "fuzz.input", &controls);
    for (auto& e : script.events) {
      if (!(e.value >= -1 && e.value <= 1)) std::abort();
      if (e.control.empty() || e.control.size() > engine::InputScript::kMaxLineLength) std::abort();
    }
  } catch (const std::runtime_error& e) {
    if (std::string_view(e.what()).substr(0, 11) != "fuzz.input:") std::abort();
  }
  return 0;
}
