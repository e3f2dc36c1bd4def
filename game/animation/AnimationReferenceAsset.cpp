/*
 * Finds a named animation once per skeleton data object, and hashes strings to 32 bits.
 */
#include "game/animation/AnimationReferenceAsset.h"

namespace Tessary::AnimationUtilities {

const engine::Animation* AnimationReferenceAsset::Resolve(const engine::SkeletonData* data) const {
  // The data pointer alone is the cache key, and a null result is remembered too.
  if (data != resolvedFor_) {
    resolvedFor_ = data;
    animation_ = data && !animationName.empty() ? data->FindAnimation(animationName) : nullptr;
  }
  return animation_;
}

std::int32_t StringToHash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<std::int32_t>(h);
}

}  // namespace Tessary::AnimationUtilities
