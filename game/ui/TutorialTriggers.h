#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"
#include "game/config/GameFlowEnums.h"

namespace Valdrin::Tutorials {

// Trigger areas of the first level's map: each posts its event whenever the hero walks in.
template <EventID kEvent>
class TutorialTrigger : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

using JumpTutorialTrigger = TutorialTrigger<EventID::jumpTutorialTrigger>;
using ReloadTutorialTrigger = TutorialTrigger<EventID::reloadTutorialTrigger>;
using ShootAndSkillTrigger = TutorialTrigger<EventID::shootAndSkillTutorialTrigger>;

}  // namespace Valdrin::Tutorials
