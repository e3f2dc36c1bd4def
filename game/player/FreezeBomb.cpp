/*
 * Runs a thrown bomb that can be pooled and used again. Awake wires the child sensors to OnSensor,
 * OnEnable rearms the bomb and starts its lifetime, and InitFreezeBomb throws it. A touch on a
 * live enemy or the end of the lifetime leads to OnDespawn.
 */
#include "game/player/FreezeBomb.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/AudioManager.h"
#include "game/core/Extentions.h"
#include "game/enemy/ColliderSensor.h"
#include "game/enemy/EnemyBase.h"

namespace Valdrin::Player::Items {

using Tessary::Utilities::Extentions;

void FreezeBomb::Awake() {
  body_ = GetComponent<engine::Rigidbody>();
  for (auto* sensor : gameObject().GetComponentsInChildren<ColliderSensor>(true))
    sensor->Init([this](engine::Collider& other) { OnSensor(other); });
}

void FreezeBomb::OnEnable() {
  spent_ = false;
  Extentions::StartDelayAction(this, lifeTime, [this] { OnDespawn(); });
}

void FreezeBomb::InitFreezeBomb(bool isFlip) {
  transform().SetRotation(0);
  if (!body_) return;
  // A reused body may still have the speed and spin of its last throw, which would add to this
  // impulse.
  body_->velocity = {0, 0, 0};
  body_->angularVelocity = 0;
  body_->AddImpulse({isFlip ? -force : force, 0, 0});
}

void FreezeBomb::OnSensor(engine::Collider& other) {
  if (spent_) return;
  auto* enemy = other.gameObject().GetComponent<Enemy::EnemyBase>();
  if (!enemy || enemy->IsDead()) return;
  // Set before the freeze and the despawn, so a second enemy touched in the same step is ignored.
  spent_ = true;
  if (auto* audio = Tessary::Audio::AudioManager::Existing()) {
    audio->PlayEffect(sfxExplosion);
    audio->PlayEffect(std::string("item.freeze"));
  }
  enemy->OnFreeze();
  if (!fxFreeze.empty())
    world().Get<engine::SpawnService>().Spawn(Extentions::kSpawnPool, fxFreeze,
                                              enemy->transform().Position());
  OnDespawn();
}

void FreezeBomb::OnDespawn() {
  auto& pool = world().Get<engine::SpawnService>();
  if (!fxExplosion.empty()) pool.Spawn(Extentions::kSpawnPool, fxExplosion, transform().Position());
  engine::GameObject* self = &gameObject();
  // If the pool does not take the bomb back, it is switched off instead.
  if (!pool.Despawn(self)) self->SetActive(false);
}

}  // namespace Valdrin::Player::Items
