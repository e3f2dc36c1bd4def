/*
 * Posts a level event when the hero enters a trigger area; the template argument fixes which event
 * at compile time.
 */
#include "game/ui/TutorialTriggers.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/level/LevelEvents.h"

namespace Valdrin::Tutorials {

template <EventID kEvent>
void TutorialTrigger<kEvent>::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) Valdrin::Maps::PostLevelEvent(world(), kEvent);
}

// The method body is defined in this source file, so each alias in the header needs its
// instantiation here to link.
template class TutorialTrigger<EventID::jumpTutorialTrigger>;
template class TutorialTrigger<EventID::reloadTutorialTrigger>;
template class TutorialTrigger<EventID::shootAndSkillTutorialTrigger>;

}  // namespace Valdrin::Tutorials
