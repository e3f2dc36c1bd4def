/*
 * Plays one slam per activation. Enabling starts the attack animation, an animation event hurts
 * what is in reach, and completion deactivates the object, which runs OnDisable and leaves it
 * ready to be activated again.
 */
#include "game/enemy/kraken/Tentacle.h"

#include <algorithm>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/camera/CameraShake.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/animation/AnimationSkeletonEvent.h"
#include "game/core/IGetHit.h"
#include "game/enemy/EnemyFeedback.h"

namespace Valdrin::Enemy {

namespace {
using ActionHandler = engine::Multicast<const std::string&>::Handler;
}

void Tentacle::OnEnable() {
  // Drops the hit animation that the previous slam left on its track.
  if (hitAnim && hitAnim->state()) hitAnim->state()->ClearTracks();
  if (animationEvent)
    animationEvent->OnAction.Add(ActionHandler::Bind(this, &Tentacle::OnAnimationTrigger));
  PlayEnemySound(world(), sfxWindUp);
  // Without an attack animation no completion comes, and the tentacle stays active until the
  // kraken retracts it.
  if (!tentacleAnim || !tentacleAnim->state()) return;
  engine::TrackEntryPtr entry = tentacleAnim->state()->SetAnimation(0, attackName, false);
  if (!entry) return;
  engine::Ref<Tentacle> self(this);
  entry->onComplete.Add(engine::Multicast<engine::TrackEntry&>::Handler::BindLambda(
      this, [self](engine::TrackEntry&) {
        if (self && self->isActiveAndEnabled()) self->gameObject().SetActive(false);
      }));
}

void Tentacle::OnDisable() {
  // Must name the same object and method as the Add in OnEnable; a handler left behind could make
  // one event slam twice after the next activation.
  if (animationEvent)
    animationEvent->OnAction.Remove(ActionHandler::Bind(this, &Tentacle::OnAnimationTrigger));
}

void Tentacle::OnAnimationTrigger(const std::string& name) {
  if (name == animationEventName) OnDamaging();
}

void Tentacle::OnDamaging() {
  PlayEnemySound(world(), std::string(EnumName(attackSfx)));
  if (hitAnim && hitAnim->state()) hitAnim->state()->SetAnimation(0, hitName, false);
  if (impulseSource) impulseSource->GenerateImpulse();
  // The blast is centred on the hit effect when there is one, and its z is flattened to 0.
  glm::vec3 at = hitAnim ? hitAnim->transform().Position() : transform().Position();
  at.z = 0;
  // One slam hurts each target once, however many of its colliders it covers.
  std::vector<IGetHit*> hit;
  for (engine::Collider* c :
       world().Get<engine::Physics>().OverlapSphere(at, radius, includeLayers)) {
    auto* target = c->gameObject().GetComponent<IGetHit>();
    if (!target || std::find(hit.begin(), hit.end(), target) != hit.end()) continue;
    hit.push_back(target);
    target->GetHit(atk, nullptr, "");
    // The numbers show at the centre of the slam, so those of several targets start from one
    // point.
    ShowDamageText(world(), damageText, at, atk);
  }
}

}  // namespace Valdrin::Enemy
