#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A file the game cannot use: the message names the file and says why.
struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads a whole regular file of at most `maxBytes`. Throws FileError with a message such as
// "<path>: is a directory", "<path>: is not a regular file", "<path>: cannot be read: permission
// denied", "<path>: does not exist" or "<path>: is 150.0 MB, over the 1.0 MB limit for <kinds>"
// (`kinds` is plural: "input scripts"). Devices and pipes are refused, so /dev/zero is never read
// until memory runs out.
std::string ReadTextFile(const std::string& path, std::size_t maxBytes, std::string_view kind);

// Replaces the file at `path` with `text` so that a crash leaves either the old file or the whole
// new one: the text goes to a temporary file beside it, is flushed to the disk, and is renamed over
// the old one. The folder must exist. Throws FileError ("<path>: cannot be written: ...").
void WriteTextFileAtomically(const std::string& path, std::string_view text);

// Whether the file exists at all (any type), without throwing.
bool PathExists(const std::string& path);

// "1.5 MB", "12 KB", "30 bytes".
std::string SizeText(std::size_t bytes);

}  // namespace engine
