/*
 * Handles one fall of a pooled log from enabling to removal. The first trigger contact or the
 * lifetime timer ends it, and both go through OnDespawn; `broken_` makes sure that a contact after
 * either of them does nothing.
 */
#include "game/enemy/WoodFalling.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/IGetHit.h"
#include "game/enemy/EnemyFeedback.h"

namespace Valdrin::Enemy {

using Tessary::Utilities::Extentions;

void WoodFalling::Awake() {
  if (!body) body = GetComponent<engine::Rigidbody>();
  // Remembers the configured damage before a spawner can override it, so OnEnable can restore it
  // for each life.
  templateAtk_ = atk;
}

void WoodFalling::OnEnable() {
  broken_ = false;
  atk = templateAtk_;
  // A reused log starts still, whatever speed its last fall had reached.
  if (body) body->velocity = {0, 0, 0};
  Extentions::StartDelayAction(this, lifeTime, [this] { OnDespawn(); });
}

void WoodFalling::OnTriggerEnter(engine::Collider& other) {
  if (broken_) return;
  // Set before any damage is dealt, so a further contact raised while the hit is handled returns
  // at once.
  broken_ = true;
  glm::vec3 at = transform().Position();
  if (other.gameObject().CompareTag(playerTag))
    if (auto* target = other.gameObject().GetComponent<IGetHit>()) {
      target->GetHit(atk, nullptr, "");
      ShowDamageText(world(), damageText, at, atk);
    }
  PlayEnemySound(world(), std::string(EnumName(sfxExplosion)));
  if (!fxBreak.empty())
    world().Get<engine::SpawnService>().Spawn(Extentions::kSpawnPool, fxBreak, at);
  OnDespawn();
}

void WoodFalling::OnDespawn() {
  broken_ = true;
  if (body) body->velocity = {0, 0, 0};
  // When the spawn service does not take the log back, it is switched off instead, so it
  // disappears either way.
  if (!world().Get<engine::SpawnService>().Despawn(&gameObject())) gameObject().SetActive(false);
}

}  // namespace Valdrin::Enemy
