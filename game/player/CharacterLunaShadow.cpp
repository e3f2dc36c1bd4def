#include "game/player/CharacterLunaShadow.h"

#include "engine/animation/AnimationState.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "game/animation/SkeletonAnimationHandle.h"

namespace Valdrin::Player::Controller {

void CharacterLunaShadow::RunSkill() {
  skillRunning = true;
  if (animationHandle)
    animationHandle->PlayAnimationForState(hideHeadAnim, kOverlayTrack, true, false);
  if (fireHead) fireHead->SetActive(true);
  CharacterBase::RunSkill();
}

void CharacterLunaShadow::EndSkill() {
  skillRunning = false;
  // Only the overlay's track: the body's own tracks keep playing the state the hero is in.
  if (animationHandle && animationHandle->Skeleton() && animationHandle->Skeleton()->state())
    animationHandle->Skeleton()->state()->ClearTrack(kOverlayTrack);
  if (fireHead) fireHead->SetActive(false);
}

}  // namespace Valdrin::Player::Controller
