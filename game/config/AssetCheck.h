#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

namespace Valdrin::Content {

// Reads a merged recipe book, throwing std::runtime_error naming the fault (the front end's sprite
// book is read by code above this layer, so the front end hands its reader in).
using BookReader = std::function<void(const nlohmann::json& book, const std::string& source)>;

// `valdrin --check-assets`: checks every file the game loads under `assetsDir` (the records, the
// sections, the skeletons, and every file of the sprite and sound recipe books), prints every
// problem (file: path: message) to `err` and a summary to `out`. `sprites` reads the sprite book;
// without it only each file of the book is checked to be readable JSON. Returns the exit status:
// 0 when nothing is wrong (warnings allowed), 1 otherwise.
int RunAssetCheck(const std::filesystem::path& assetsDir, std::ostream& out, std::ostream& err,
                  const BookReader& sprites = {});

}  // namespace Valdrin::Content
