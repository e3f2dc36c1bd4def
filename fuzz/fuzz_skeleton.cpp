// Skeleton files are authored content: any text is read or refused with a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/animation/SkeletonJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    engine::ParseSkeleton(text, "fuzz.json");
  } catch (const engine::SkeletonFormatError&) {
  }
  return 0;
}
