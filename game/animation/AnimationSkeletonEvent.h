#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"

namespace Game {

struct NameToEventName {
  std::string name;  // a label for the designer; lookups ignore it
  std::string eventName;
};

}  // namespace Game

namespace Tessary::AnimationUtilities {

// Forwards the animation events listed in `events` to game code as plain names; the table is the
// whitelist of events that reach the game. Listens only while enabled.
class AnimationSkeletonEvent : public engine::Behaviour {
 public:
  std::vector<Game::NameToEventName> events;
  engine::Multicast<const std::string&> OnAction;

  // The listed event name, or "" when the table does not list it.
  std::string GetEventTypeFromName(std::string_view name) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleAnimationStateEvent(engine::TrackEntry& trackEntry, const engine::Event& e);
  engine::Multicast<engine::TrackEntry&, const engine::Event&>::Handler Handler();

  engine::Ref<engine::SkeletonAnimation> skeletonAnimation_;
  engine::AnimationState* subscribed_ = nullptr;
};

}  // namespace Tessary::AnimationUtilities
