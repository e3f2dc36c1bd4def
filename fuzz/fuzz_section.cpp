// Section files are edited by hand: whatever the text, parsing reports problems and never crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/level/SectionParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Valdrin::Maps::ParseSection(text, "fuzz.json", "fuzz");
  return 0;
}
