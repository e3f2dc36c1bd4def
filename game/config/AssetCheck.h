#pragma once

#include <filesystem>
#include <iosfwd>

namespace Valdrin::Content {

// `valdrin --check-assets`: checks the records and the sections under `assetsDir`, prints every
// problem (file: path: message) to `err` and a summary to `out`. Returns the exit status: 0 when
// nothing is wrong (warnings allowed), 1 otherwise.
int RunAssetCheck(const std::filesystem::path& assetsDir, std::ostream& out, std::ostream& err);

}  // namespace Valdrin::Content
