/*
 * Replaces the ranger's entrance: the body grows and drifts while the appear animation plays, then
 * StartHovering waits once more before handing over to the inherited HandleAction loop. The end of
 * the animation, not of the drift, decides when hovering begins.
 */
#include "game/enemy/EnemyFlyChild.h"

#include "engine/animation/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/core/Extentions.h"

namespace Valdrin::Enemy {

using Tessary::Utilities::Extentions;

void EnemyFlyChild::Appear() {
  GrowIn();
  glm::vec2 d = world().random().InsideUnitCircle();
  // A draw of (0.3, -0.4) with distanceAppear 10 drifts 3 units right and 4 down, 5 in all.
  glm::vec3 to = transform().Position() + glm::vec3(d, 0) * distanceAppear;
  to.z = 0;
  world().Get<engine::Tweens>().Move(transform(), to, kDriftSeconds);
  engine::TrackEntryPtr entry =
      animationHandle ? animationHandle->PlayAnimationForState(appear, 0, false, true) : nullptr;
  if (!entry) {
    StartHovering();
    return;
  }
  engine::Ref<EnemyFlyChild> self(this);
  entry->onComplete.Add(engine::Multicast<engine::TrackEntry&>::Handler::BindLambda(
      this, [self](engine::TrackEntry&) {
        if (self) self->StartHovering();
      }));
}

void EnemyFlyChild::StartHovering() {
  if (animationHandle) animationHandle->PlayAnimationForState(move, 0, true, true);
  Extentions::StartDelayAction(this, kFirstDecisionDelay, [this] { HandleAction(); });
}

}  // namespace Valdrin::Enemy
