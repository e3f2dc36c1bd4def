#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Valdrin::App {

// The browser build takes its options from the page's URL query: `?level=0:0&script=NAME` means
// `--level=0:0 --input-script=SCRIPTS/NAME`. Every other `key=value` becomes `--key=value` and a
// bare `key` (or `key=`) becomes `--key`, so the page offers exactly the command line's options
// and the command line's parser checks them. Values are percent-decoded (`+` is a space). A
// script is named by its file name alone, inside `scriptsDir`, the folder packed with the page.
// Returns the arguments, or nothing with `error` saying what is wrong.
std::optional<std::vector<std::string>> ArgumentsFromQuery(std::string_view query,
                                                           std::string_view scriptsDir,
                                                           std::string& error);

}  // namespace Valdrin::App
