#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/animation/AnimationReferenceAsset.h"

namespace Tessary::AnimationUtilities {

struct StateNameToAnimationReference {
  std::string stateName;
  AnimationReferenceAsset animation;
};

// When the track shows `from` and `to` is asked for, `transition` plays once first.
struct AnimationTransition {
  AnimationReferenceAsset from;
  AnimationReferenceAsset to;
  AnimationReferenceAsset transition;
};

// Stands between game code and the skeleton: plays animations by state name from an authored
// table, inserts authored transitions, and flips the skeleton. Sits on the skeleton's object.
class SkeletonAnimationHandle : public engine::Behaviour {
 public:
  std::vector<StateNameToAnimationReference> statesAndAnimations;
  std::vector<AnimationTransition> transitions;

  // The animation most recently asked for through PlayNewAnimation; null before the first.
  const engine::Animation* TargetAnimation() const { return targetAnimation_; }

  // Null (and nothing changes) when the state has no animation, or when a looping state that
  // already plays on the track is asked for again.
  engine::TrackEntryPtr PlayAnimationForState(std::string_view stateShortName, int layerIndex,
                                              bool loop, bool autoTransition);
  engine::TrackEntryPtr PlayAnimationForState(std::int32_t shortNameHash, int layerIndex, bool loop,
                                              bool autoTransition);
  // First table entry with that name; null when none (the empty name is an ordinary key).
  const engine::Animation* GetAnimationForState(std::string_view stateShortName) const;
  const engine::Animation* GetAnimationForState(std::int32_t shortNameHash) const;

  engine::TrackEntryPtr PlayNewAnimation(const engine::Animation* target, int layerIndex, bool loop,
                                         bool autoTransition);
  // Plays once on track 0 (whatever layerIndex says), then returns to TargetAnimation looping.
  void PlayOneShot(const engine::Animation* oneShot, int layerIndex);
  void PlayOneShot(std::string_view stateShortName, int layerIndex);
  void PlayAnimationOnShoot(std::int32_t shortNameHash, int layerIndex);

  // Faces right above 0, left below 0; 0 keeps the facing. Only the skeleton turns, so colliders
  // and child objects keep their orientation.
  void SetFlip(float horizontal);

  engine::SkeletonAnimation* Skeleton() const;

 protected:
  void Awake() override;

 private:
  const engine::Animation* TryGetTransition(const engine::Animation* from,
                                            const engine::Animation* to) const;
  const engine::Animation* GetCurrentAnimation(int layerIndex) const;
  const engine::SkeletonData* Data() const;

  mutable engine::Ref<engine::SkeletonAnimation> skeletonAnimation_;
  const engine::Animation* targetAnimation_ = nullptr;
};

}  // namespace Tessary::AnimationUtilities
