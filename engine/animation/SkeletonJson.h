#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/animation/SkeletonData.h"

namespace engine {

// A skeleton file that cannot be used: which file, where in it (a JSON pointer such as
// "/bones/3/parent") and what is wrong.
class SkeletonFormatError : public std::runtime_error {
 public:
  SkeletonFormatError(std::string file, std::string path, std::string problem);
  const std::string& File() const { return file_; }
  const std::string& Path() const { return path_; }
  const std::string& Problem() const { return problem_; }

 private:
  std::string file_, path_, problem_;
};

// The biggest skeleton of the game is tens of KB.
inline constexpr std::size_t kMaxSkeletonFileBytes = 8 * 1024 * 1024;

// Reads our skeleton format (see assets/README.md, "Skeletons"). Throws SkeletonFormatError (also
// for a file that is missing, a directory, unreadable, too big or nested too deep).
std::shared_ptr<const SkeletonData> LoadSkeletonFile(const std::string& path);
// `sourceName` is only used in error messages.
std::shared_ptr<const SkeletonData> ParseSkeleton(std::string_view jsonText,
                                                  const std::string& sourceName);

}  // namespace engine
