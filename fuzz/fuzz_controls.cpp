// controls.json lives in the player's data folder and may hold anything: reading it never crashes,
// reports a bounded number of problems, and what it reads writes back to a file that reads the
// same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/sdl/Bindings.h"
#include "engine/core/JsonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > Valdrin::App::Bindings::kMaxFileBytes) return 0;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json doc;
  try {
    doc = engine::ParseJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  std::vector<std::string> problems;
  auto bindings = Valdrin::App::Bindings::FromJson(doc, problems);
  for (const std::string& p : problems)
    if (p.size() > 300) std::abort();  // a message quoting an unbounded part of the file
  std::string written = bindings.ToJson().dump();
  std::vector<std::string> again;
  if (Valdrin::App::Bindings::FromJson(engine::ParseJson(written), again).ToJson().dump() !=
      written)
    std::abort();
  if (!again.empty()) std::abort();
  return 0;
}
