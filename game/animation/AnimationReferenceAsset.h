#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/animation/SkeletonData.h"

namespace Tessary::AnimationUtilities {

// An authored reference to one animation of a skeleton, by name, resolved against the skeleton's
// data so that lookups compare animation objects. An empty name is an empty reference.
class AnimationReferenceAsset {
 public:
  AnimationReferenceAsset() = default;
  AnimationReferenceAsset(std::string name) : animationName(std::move(name)) {}
  AnimationReferenceAsset(const char* name) : animationName(name) {}

  std::string animationName;

  // Resolves again whenever the data changes; null when the data has no such animation.
  const engine::Animation* Resolve(const engine::SkeletonData* data) const;

 private:
  mutable const engine::SkeletonData* resolvedFor_ = nullptr;
  mutable const engine::Animation* animation_ = nullptr;
};

// The one 32-bit string hash used for state names on both sides of a lookup (FNV-1a).
std::int32_t StringToHash(std::string_view s);

}  // namespace Tessary::AnimationUtilities
