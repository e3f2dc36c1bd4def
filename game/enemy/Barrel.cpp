/*
 * Rolls a barrel along x each frame until it touches the hero or its lifetime runs out. Both ends
 * go through OnDespawn, which plays the burst and gives the object back to the pool. `bursting_`
 * is set there and cleared in OnEnable; while it is set, movement, contacts and further bursts are
 * ignored.
 */
#include "game/enemy/Barrel.h"

#include "engine/animation/AnimationState.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/core/IGetHit.h"
#include "game/enemy/EnemyFeedback.h"

namespace Valdrin::Enemy {

using Tessary::Utilities::Extentions;

void Barrel::Awake() {
  if (!controller) controller = GetComponent<engine::CharacterController>();
}

void Barrel::OnEnable() {
  bursting_ = false;
  Extentions::StartDelayAction(this, lifeTime, [this] { OnDespawn(); });
  if (dustAnim && dustAnim->state() && !dustAnimName.empty())
    dustAnim->state()->SetAnimation(0, dustAnimName, true);
}

void Barrel::OnDisable() {
  velocity = {0, 0, 0};
}

void Barrel::Update() {
  if (bursting_) return;
  // With `left` true and speed 0.25 the x step is +0.25 a frame, with `left` false it is -0.25.
  glm::vec3 direction{left ? 1.0f : -1.0f, 0, 0};
  // Per frame, not per second, and gravity is not gathered from frame to frame: a steady roll that
  // hugs the ground.
  velocity =
      direction * speed + world().Get<engine::Physics>().gravity * world().time().DeltaTime();
  if (controller) controller->Move(velocity);
}

void Barrel::OnTriggerEnter(engine::Collider& other) {
  if (bursting_ || !other.gameObject().CompareTag(playerTag)) return;
  auto* target = other.gameObject().GetComponent<IGetHit>();
  // A tagged object that cannot take damage does not burst the barrel; it rolls on.
  if (!target) return;
  target->GetHit(atk, nullptr, "");
  ShowDamageText(world(), damageText, transform().Position(), atk);
  OnDespawn();
}

void Barrel::OnDespawn() {
  if (bursting_) return;
  // Set before anything else, so that a contact or the lifetime timer arriving during the burst
  // cannot start a second one.
  bursting_ = true;
  if (dustAnim && dustAnim->state()) dustAnim->state()->SetEmptyAnimation(0, 0);
  PlayEnemySound(world(), std::string(EnumName(sfxExplosion)));
  glm::vec3 at = transform().Position();
  auto& spawn = world().Get<engine::SpawnService>();
  if (!fxExplosion.empty()) spawn.Spawn(Extentions::kSpawnPool, fxExplosion, at);
  if (!fxBreak.empty()) spawn.Spawn(Extentions::kSpawnPool, fxBreak, at);
  // A barrel that the pool does not take back is switched off instead, so it leaves play either
  // way.
  if (!spawn.Despawn(&gameObject())) gameObject().SetActive(false);
}

}  // namespace Valdrin::Enemy
