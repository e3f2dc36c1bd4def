/*
 * Brings a drone out for the skill and sends it away at the end. RunSkill plays the arrival and
 * lets ActivateDrone follow on its completion, or at once if no animation started; EndSkill hides
 * the drone and plays the departure.
 */
#include "game/player/CharacterNova.h"

#include "engine/animation/AnimationState.h"
#include "engine/core/GameObject.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/player/DroneSkill.h"

namespace Valdrin::Player::Controller {

void CharacterNova::RunSkill() {
  CharacterBase::RunSkill();
  // Set before either path reaches ActivateDrone, which does nothing while it is false.
  skillRunning = true;
  engine::TrackEntryPtr entry;
  if (animationHandle)
    entry = animationHandle->PlayAnimationForState(apperDrone, kOverlayTrack, false, false);
  if (!entry) {
    ActivateDrone();
    return;
  }
  entry->onComplete.Add(engine::Multicast<engine::TrackEntry&>::Handler::BindLambda(
      this, [this](engine::TrackEntry&) { ActivateDrone(); }));
}

void CharacterNova::ActivateDrone() {
  // The skill may have ended (or the hero died) before the arrival finished.
  if (!skillRunning || !Alive() || !droneSkill) return;
  droneSkill->gameObject().SetActive(true);
  droneSkill->damage = static_cast<int>(CharacterDamage);
}

void CharacterNova::EndSkill() {
  skillRunning = false;
  // Read before the drone is hidden, as the departure plays only for a drone that was out.
  bool wasOut = droneSkill && droneSkill->gameObject().activeSelf();
  if (droneSkill) droneSkill->gameObject().SetActive(false);
  if (wasOut && animationHandle)
    animationHandle->PlayAnimationForState(dissapearDrone, kOverlayTrack, false, false);
}

}  // namespace Valdrin::Player::Controller
