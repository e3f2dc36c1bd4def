#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/SkeletonJson.h"
#include "engine/core/System.h"

namespace engine {

class World;

// Loads skeletons by id ("hero.nova" is <root>/hero.nova.json) once and shares them. Ids are
// letters, digits, '_', '-' and '.', never "..", so an id from a data file cannot reach outside
// the folder.
class SkeletonLibrary : public Service {
 public:
  explicit SkeletonLibrary(World& world);

  // The folder of the skeleton files; the game sets it to assets/skeletons.
  void SetRoot(std::string folder) { root_ = std::move(folder); }
  const std::string& Root() const { return root_; }

  static bool IsValidId(std::string_view id);
  // Throws SkeletonFormatError (naming the file) for a bad id or file.
  std::shared_ptr<const SkeletonData> Get(std::string_view id);
  // Null (after an error line in the log) instead of throwing.
  std::shared_ptr<const SkeletonData> TryGet(std::string_view id);
  // Adds a skeleton made in code (tests, tools) under an id.
  void Add(std::string id, std::shared_ptr<const SkeletonData> data);

 private:
  World& world_;
  std::string root_;
  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> loaded_;
};

}  // namespace engine
