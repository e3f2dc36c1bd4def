/*
 * Starts a flight with one impulse and ends it at the first trigger contact. InitMolotov sets
 * thrown_, and a contact or a disable clears it, so touches outside a throw are ignored. Breaking
 * offers the object back to the pool.
 */
#include "game/player/MolotovBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/core/Extentions.h"

namespace Valdrin {

void MolotovBullet::Awake() {
  body_ = GetComponent<engine::Rigidbody>();
}

void MolotovBullet::InitMolotov(bool isFlip) {
  transform().SetRotation(0);
  thrown_ = true;
  if (!body_) return;
  // A reused bottle may still carry its last flight's speed, which would add to the impulse.
  body_->velocity = {0, 0, 0};
  body_->angularVelocity = 0;
  // Once, as an impulse: the authored force sets the arc's reach.
  body_->AddImpulse({isFlip ? -force : force, force, 0});
}

void MolotovBullet::OnTriggerEnter(engine::Collider& /*other*/) {
  if (!thrown_) return;
  thrown_ = false;
  world().Get<engine::Tweens>().Kill(gameObject());
  auto& pool = world().Get<engine::SpawnService>();
  if (!fireTemplate.empty())
    pool.Spawn(Tessary::Utilities::Extentions::kSpawnPool, fireTemplate, transform().Position());
  engine::GameObject* self = &gameObject();
  // Destroyed instead when the pool does not take it back.
  if (!pool.Despawn(self)) world().Destroy(self);
}

}  // namespace Valdrin
