/*
 * Relays skeleton animation events to OnAction, filtered by the `events` table. OnEnable
 * subscribes to the current animation state and remembers it, so that OnDisable can leave that
 * same one. In between, HandleAnimationStateEvent passes listed names on and drops the rest.
 */
#include "game/animation/AnimationSkeletonEvent.h"

#include "engine/core/GameObject.h"

namespace Tessary::AnimationUtilities {

void AnimationSkeletonEvent::Awake() {
  skeletonAnimation_ = GetComponent<engine::SkeletonAnimation>();
}

engine::Multicast<engine::TrackEntry&, const engine::Event&>::Handler
AnimationSkeletonEvent::Handler() {
  // Built afresh for both Add and Remove, so removal relies on handlers bound to the same object
  // and method matching.
  return engine::Multicast<engine::TrackEntry&, const engine::Event&>::Handler::Bind(
      this, &AnimationSkeletonEvent::HandleAnimationStateEvent);
}

void AnimationSkeletonEvent::OnEnable() {
  if (!skeletonAnimation_) skeletonAnimation_ = GetComponent<engine::SkeletonAnimation>();
  if (!skeletonAnimation_ || !skeletonAnimation_->state()) return;
  subscribed_ = skeletonAnimation_->state();
  subscribed_->onEvent.Add(Handler());
}

void AnimationSkeletonEvent::OnDisable() {
  // Only from the state it joined, and only while that state still exists.
  if (subscribed_ && skeletonAnimation_ && skeletonAnimation_->state() == subscribed_)
    subscribed_->onEvent.Remove(Handler());
  subscribed_ = nullptr;
}

void AnimationSkeletonEvent::HandleAnimationStateEvent(engine::TrackEntry& /*trackEntry*/,
                                                       const engine::Event& e) {
  std::string name = GetEventTypeFromName(e.Name());
  // The empty string means "not listed", so a table entry with an empty eventName never reaches
  // OnAction.
  if (!name.empty() && !OnAction.Empty()) OnAction.Invoke(name);
}

std::string AnimationSkeletonEvent::GetEventTypeFromName(std::string_view name) const {
  for (const auto& entry : events)
    if (entry.eventName == name) return entry.eventName;
  return "";
}

}  // namespace Tessary::AnimationUtilities
