/*
 * Hands out shared skeletons by id. Get answers from the map first and otherwise checks the id,
 * loads the file and stores the result; TryGet wraps it for callers that prefer null to an
 * exception. Add fills the same map directly.
 */
#include "engine/animation/SkeletonLibrary.h"

#include "engine/core/World.h"

namespace engine {

SkeletonLibrary::SkeletonLibrary(World& world) : world_(world) {}

bool SkeletonLibrary::IsValidId(std::string_view id) {
  if (id.empty() || id.find("..") != std::string_view::npos || id.front() == '.') return false;
  for (char c : id) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::shared_ptr<const SkeletonData> SkeletonLibrary::Get(std::string_view id) {
  auto it = loaded_.find(id);
  if (it != loaded_.end()) return it->second;
  // Comes after the lookup, so ids passed to Add are not held to these rules.
  if (!IsValidId(id))
    throw SkeletonFormatError(std::string(id), "", "not a skeleton id (letters, digits, '_', '-', '.')");
  auto data = LoadSkeletonFile(root_ + "/" + std::string(id) + ".json");
  // Reached only when loading succeeded, so a failed id is tried again next time.
  loaded_.emplace(std::string(id), data);
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonLibrary::TryGet(std::string_view id) {
  try {
    return Get(id);
  } catch (const SkeletonFormatError& e) {
    world_.log().Error("{}", e.what());
    return nullptr;
  }
}

void SkeletonLibrary::Add(std::string id, std::shared_ptr<const SkeletonData> data) {
  loaded_[std::move(id)] = std::move(data);
}

}  // namespace engine
