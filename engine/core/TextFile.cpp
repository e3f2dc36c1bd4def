/*
 * Reads size-limited text files and replaces files through a flushed temporary, using POSIX calls.
 * Failures in both directions leave through a local fail lambda that throws FileError, so the
 * lines after a check run only when it passed.
 */
#include "engine/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include <fmt/format.h>

namespace engine {

std::string SizeText(std::size_t bytes) {
  if (bytes >= 1024 * 1024)
    return fmt::format("{:.1f} MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  // Whole kilobytes are rounded down: 2047 bytes reads "1 KB".
  if (bytes >= 1024) return fmt::format("{} KB", bytes / 1024);
  return fmt::format("{} bytes", bytes);
}

bool PathExists(const std::string& path) {
  struct stat info {};
  // Follows symbolic links, so a dangling link counts as absent, as does a path that cannot be
  // examined.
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
  // The type is checked before opening because opening a pipe could block.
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
    // Checked per chunk, so the text exceeds the limit by at most one 65,536-byte buffer before
    // the read is given up.
    if (text.size() > maxBytes)
      fail(fmt::format("is over the {} limit for {}", SizeText(maxBytes), kind));
  }
  // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart.
  if (std::ferror(file.get())) fail(Reason(errno));
  return text;
}

void WriteTextFileAtomically(const std::string& path, std::string_view text) {
  auto fail = [&](int error) {
    throw FileError(fmt::format("{}: cannot be written: {}", path, std::strerror(error)));
  };
  // The process id keeps two processes from sharing a temporary. It sits beside the target because
  // rename cannot cross file systems.
  std::string temporary = fmt::format("{}.{}.tmp", path, ::getpid());
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) fail(errno);
  // Takes the error by value, since close and unlink may overwrite errno.
  auto abandon = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    fail(error);
  };
  for (std::size_t done = 0; done < text.size();) {
    // write may accept only part of the text, so the loop goes on from what was taken.
    ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      abandon(errno);
    }
    done += static_cast<std::size_t>(wrote);
  }
  // Must precede the rename, or a crash could leave the new name on incomplete data.
  if (::fsync(fd) != 0) abandon(errno);
  // A delayed write error can surface here. The descriptor is not closed a second time, so this
  // path does not use abandon.
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    fail(error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temporary.c_str());
    fail(error);
  }
  // The rename itself reaches the disk with the folder's entry.
  std::string folder = std::filesystem::path(path).parent_path().string();
  // Best effort: the new file is already in place, so a failure here is not reported.
  if (int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace engine
