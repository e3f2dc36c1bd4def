/*
 * Drops logs one at a time while the hero is in the area. Trigger events keep a count of hero
 * colliders, Update starts a Drop routine when the count is above zero and none is running, and
 * `dropping_` blocks the next one until that routine has finished.
 */
#include "game/enemy/WoodFallingArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Extentions.h"
#include "game/enemy/EnemyFeedback.h"
#include "game/enemy/WoodFalling.h"

namespace Valdrin::Enemy {

void WoodFallingArea::OnEnable() {
  // Routines end with the object, so a section built again starts with no drop under way.
  heroColliders_ = 0;
  dropping_ = false;
}

void WoodFallingArea::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag(WoodFalling::playerTag)) ++heroColliders_;
}

void WoodFallingArea::OnTriggerExit(engine::Collider& other) {
  // The hero may have several colliders: with two inside, one leaving still counts as inside. The
  // check against 0 ignores an exit whose entry was not counted.
  if (other.gameObject().CompareTag(WoodFalling::playerTag) && heroColliders_ > 0) --heroColliders_;
}

void WoodFallingArea::Update() {
  if (HeroInside() && !dropping_) StartRoutine(Drop());
}

engine::Routine WoodFallingArea::Drop() {
  dropping_ = true;
  PlayEnemySound(world(), sfxTell);
  if (tellFx) tellFx->Play();
  // The log falls even if the hero leaves during this wait.
  co_await engine::Wait{tellSeconds};
  engine::GameObject* log = world().Get<engine::SpawnService>().Spawn(
      Tessary::Utilities::Extentions::kSpawnPool, logTemplate, dropPoint);
  // Must come after Spawn, because WoodFalling::OnEnable puts the template's damage back when the
  // log is activated.
  if (auto* wood = log ? log->GetComponent<WoodFalling>() : nullptr; wood && atk > 0)
    wood->atk = atk;
  // The wait comes on top of the tell, so with the defaults logs fall about 0.7 + 2.5 = 3.2
  // seconds apart.
  co_await engine::Wait{interval};
  dropping_ = false;
}

}  // namespace Valdrin::Enemy
