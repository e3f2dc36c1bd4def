/*
 * Performs one stab each time the leg object is switched on, which is how Boss uses it. OnEnable
 * starts the animation and the warning sound, and the strike event of that animation calls
 * OnDamaging, which hurts what stands around the leg. Nothing here switches the leg off again;
 * that is left to its owner.
 */
#include "game/enemy/boss/LegBoss.h"

#include <algorithm>
#include <vector>

#include "engine/camera/CameraShake.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/animation/AnimationSkeletonEvent.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/config/EnumNames.h"
#include "game/core/IGetHit.h"
#include "game/enemy/EnemyFeedback.h"

namespace Valdrin::Enemy {

using ActionHandler = engine::Multicast<const std::string&>::Handler;

void LegBoss::Awake() {
  // A handle that was already assigned is kept; the search through the children just fills the
  // gap.
  if (!animationHandle)
    animationHandle =
        GetComponentInChildren<Tessary::AnimationUtilities::SkeletonAnimationHandle>(true);
  if (!animationEvent)
    animationEvent =
        GetComponentInChildren<Tessary::AnimationUtilities::AnimationSkeletonEvent>(true);
}

void LegBoss::OnEnable() {
  // Subscribes before the stab starts, so a strike event early in the animation is not missed.
  if (animationEvent)
    animationEvent->OnAction.Add(ActionHandler::Bind(this, &LegBoss::OnAnimationTrigger));
  if (animationHandle) animationHandle->PlayAnimationForState(stab, 0, false, false);
  PlayEnemySound(world(), sfxTell);
}

void LegBoss::OnDisable() {
  // The leg is switched on and off again throughout a fight; without this, each stab would add
  // another subscription and strike more than once.
  if (animationEvent)
    animationEvent->OnAction.Remove(ActionHandler::Bind(this, &LegBoss::OnAnimationTrigger));
}

void LegBoss::OnAnimationTrigger(const std::string& name) {
  if (name == kStrikeEvent) OnDamaging();
}

// The sound and the camera impulse come with every strike, whether or not it hits something.
void LegBoss::OnDamaging() {
  if (attackSfx != Tessary::Audio::SoundID::None)
    PlayEnemySound(world(), std::string(EnumName(attackSfx)));
  if (impulseSource) impulseSource->GenerateImpulse();
  glm::vec3 at = transform().Position();
  // The reach is a sphere around the leg's own position, limited to `includeLayers`; trigger
  // colliders are left out, so a sensor area does not count as a body.
  std::vector<engine::Collider*> found = world().Get<engine::Physics>().OverlapSphere(
      at, radius, includeLayers, engine::QueryTriggers::Ignore);
  // One stab hurts each target once, however many colliders it has in reach.
  std::vector<IGetHit*> hurt;
  for (engine::Collider* c : found) {
    auto* target = c->gameObject().GetComponent<IGetHit>();
    // Compares the target and not the collider: a hero found through two colliders gives the same
    // IGetHit twice, and the second is skipped.
    if (!target || std::find(hurt.begin(), hurt.end(), target) != hurt.end()) continue;
    hurt.push_back(target);
    target->GetHit(atk, nullptr, "");
    ShowDamageText(world(), damageText, at, atk);
  }
}

}  // namespace Valdrin::Enemy
