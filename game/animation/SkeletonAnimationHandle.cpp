/*
 * Maps state names or their hashes to animations and plays them on the skeleton's tracks. A
 * request looks up the table, then goes through one play method that remembers the target, skips a
 * loop already playing and puts an authored transition in front where one fits. One-shots use the
 * remembered target to find their way back. The skeleton is fetched on demand, and while there is
 * none, requests do nothing.
 */
#include "game/animation/SkeletonAnimationHandle.h"

#include "engine/core/GameObject.h"

namespace Tessary::AnimationUtilities {

void SkeletonAnimationHandle::Awake() {
  // Resolves every reference up front; the lookups below resolve again with the current data, so
  // they do not depend on this having run.
  const engine::SkeletonData* data = Data();
  for (auto& entry : statesAndAnimations) entry.animation.Resolve(data);
  for (auto& t : transitions) {
    t.from.Resolve(data);
    t.to.Resolve(data);
    t.transition.Resolve(data);
  }
}

engine::SkeletonAnimation* SkeletonAnimationHandle::Skeleton() const {
  // Found on first use as well, so a handle added before its skeleton component still works.
  if (!skeletonAnimation_) skeletonAnimation_ = GetComponent<engine::SkeletonAnimation>();
  return skeletonAnimation_.Get();
}

const engine::SkeletonData* SkeletonAnimationHandle::Data() const {
  engine::SkeletonAnimation* s = Skeleton();
  return s && s->skeleton() ? &s->skeleton()->Data() : nullptr;
}

const engine::Animation* SkeletonAnimationHandle::GetAnimationForState(
    std::string_view stateShortName) const {
  for (const auto& entry : statesAndAnimations)
    if (entry.stateName == stateShortName) return entry.animation.Resolve(Data());
  return nullptr;
}

const engine::Animation* SkeletonAnimationHandle::GetAnimationForState(
    std::int32_t shortNameHash) const {
  // Names are hashed at each call and the first match wins, so of two names with the same hash
  // only the earlier entry is reachable this way.
  for (const auto& entry : statesAndAnimations)
    if (StringToHash(entry.stateName) == shortNameHash) return entry.animation.Resolve(Data());
  return nullptr;
}

engine::TrackEntryPtr SkeletonAnimationHandle::PlayAnimationForState(std::string_view stateShortName,
                                                                     int layerIndex, bool loop,
                                                                     bool autoTransition) {
  const engine::Animation* a = GetAnimationForState(stateShortName);
  return a ? PlayNewAnimation(a, layerIndex, loop, autoTransition) : nullptr;
}

engine::TrackEntryPtr SkeletonAnimationHandle::PlayAnimationForState(std::int32_t shortNameHash,
                                                                     int layerIndex, bool loop,
                                                                     bool autoTransition) {
  const engine::Animation* a = GetAnimationForState(shortNameHash);
  return a ? PlayNewAnimation(a, layerIndex, loop, autoTransition) : nullptr;
}

const engine::Animation* SkeletonAnimationHandle::GetCurrentAnimation(int layerIndex) const {
  engine::SkeletonAnimation* s = Skeleton();
  if (!s || !s->state()) return nullptr;
  engine::TrackEntry* e = s->state()->GetCurrent(layerIndex);
  return e ? e->animation : nullptr;
}

const engine::Animation* SkeletonAnimationHandle::TryGetTransition(
    const engine::Animation* from, const engine::Animation* to) const {
  const engine::SkeletonData* data = Data();
  // The first row that fits decides, even if its transition resolves to null; the caller then
  // plays the target directly.
  for (const auto& t : transitions)
    if (t.from.Resolve(data) == from && t.to.Resolve(data) == to) return t.transition.Resolve(data);
  return nullptr;
}

engine::TrackEntryPtr SkeletonAnimationHandle::PlayNewAnimation(const engine::Animation* target,
                                                                int layerIndex, bool loop,
                                                                bool autoTransition) {
  engine::SkeletonAnimation* s = Skeleton();
  if (!target || !s || !s->state()) return nullptr;
  engine::AnimationState& state = *s->state();
  // Stored before the early return below, so asking again for a loop that already plays still
  // makes it the animation one-shots return to.
  targetAnimation_ = target;
  const engine::Animation* current = GetCurrentAnimation(layerIndex);
  // Compares with the entry now on the track, not with queued ones. A non-looping request is let
  // through, so it restarts the animation.
  if (current && loop && current == target) return nullptr;
  if (current) {
    if (const engine::Animation* transition = TryGetTransition(current, target)) {
      // This path ignores autoTransition. The caller receives the queued entry of the target, not
      // that of the transition.
      state.SetAnimation(layerIndex, transition, false);
      return state.AddAnimation(layerIndex, target, loop, 0);
    }
  }
  // Without auto transition the previous animation is cut instead of mixed out.
  if (!autoTransition) state.ClearTrack(layerIndex);
  return state.SetAnimation(layerIndex, target, loop);
}

void SkeletonAnimationHandle::PlayOneShot(const engine::Animation* oneShot, int /*layerIndex*/) {
  engine::SkeletonAnimation* s = Skeleton();
  if (!oneShot || !s || !s->state()) return;
  engine::AnimationState& state = *s->state();
  // The target is left unchanged, so several one-shots in a row still return to the same loop.
  state.SetAnimation(0, oneShot, false);
  // Before any target was asked for there is nothing to return to, so nothing is queued behind the
  // one-shot.
  if (!targetAnimation_) return;
  if (const engine::Animation* transition = TryGetTransition(oneShot, targetAnimation_))
    state.AddAnimation(0, transition, false, 0);
  // With a transition the track plays one-shot, transition, then the target looping; without one
  // the target follows directly.
  state.AddAnimation(0, targetAnimation_, true, 0);
}

void SkeletonAnimationHandle::PlayOneShot(std::string_view stateShortName, int layerIndex) {
  if (const engine::Animation* a = GetAnimationForState(stateShortName)) PlayOneShot(a, layerIndex);
}

void SkeletonAnimationHandle::PlayAnimationOnShoot(std::int32_t shortNameHash, int layerIndex) {
  if (const engine::Animation* a = GetAnimationForState(shortNameHash)) PlayOneShot(a, layerIndex);
}

void SkeletonAnimationHandle::SetFlip(float horizontal) {
  engine::SkeletonAnimation* s = Skeleton();
  if (horizontal == 0 || !s || !s->skeleton()) return;
  // Only the sign of the input counts, and any other scale is overwritten: 0.2 gives 1 and -3
  // gives -1.
  s->skeleton()->scaleX = horizontal > 0 ? 1.0f : -1.0f;
}

}  // namespace Tessary::AnimationUtilities
