#include "engine/core/TextFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fmt/format.h>

namespace engine {

std::string SizeText(std::size_t bytes) {
  if (bytes >= 1024 * 1024)
    return fmt::format("{:.1f} MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  if (bytes >= 1024) return fmt::format("{} KB", bytes / 1024);
  return fmt::format("{} bytes", bytes);
}

bool PathExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

namespace {
std::string Reason(int error) {
  switch (error) {
    case ENOENT:
      return "does not exist";
    case EISDIR:
      return "is a directory";
    case EACCES:
    case EPERM:
      return "cannot be read: permission denied";
    default:
      return fmt::format("cannot be read: {}", std::strerror(error));
  }
}
}  // namespace

std::string ReadTextFile(const std::string& path, std::size_t maxBytes, std::string_view kind) {
  auto fail = [&](const std::string& why) { throw FileError(fmt::format("{}: {}", path, why)); };
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) fail(Reason(errno));
  if (S_ISDIR(info.st_mode)) fail("is a directory");
  if (!S_ISREG(info.st_mode)) fail("is not a regular file");
  auto size = static_cast<std::size_t>(info.st_size);
  if (size > maxBytes)
    fail(fmt::format("is {}, over the {} limit for {}", SizeText(size), SizeText(maxBytes), kind));
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) fail(Reason(errno));
  // Read one byte past the limit, in case the file grew since stat.
  std::string text;
  char buffer[1 << 16];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
    text.append(buffer, got);
    if (text.size() > maxBytes)
      fail(fmt::format("is over the {} limit for {}", SizeText(maxBytes), kind));
  }
  if (std::ferror(file.get())) fail(Reason(errno));
  return text;
}

}  // namespace engine
