/*
 * Plays one brood in stages: the egg flies to the nest, Land reveals the nest and waits, and Hatch
 * spawns the spiders one by one. Broods may overlap, so `hatching_` counts them and the last to
 * finish hides the nest.
 */
#include "game/enemy/boss/KenNhen.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/core/Extentions.h"

namespace Valdrin::Enemy {

using Tessary::Utilities::Extentions;

void KenNhen::Awake() {
  animationHandle_ =
      GetComponentInChildren<Tessary::AnimationUtilities::SkeletonAnimationHandle>(true);
}

void KenNhen::OnEnable() {
  hatching_ = 0;
  ShowNest(false);
  if (kenBullet) kenBullet->SetActive(false);
}

void KenNhen::ShowNest(bool shown) {
  if (animationHandle_) animationHandle_->gameObject().SetActive(shown);
}

void KenNhen::OnActive(glm::vec3 posStart) {
  // A nest without an egg object skips the flight and lands at once.
  if (!kenBullet) {
    Land();
    return;
  }
  kenBullet->SetActive(true);
  kenBullet->transform().SetPosition(posStart);
  engine::Ref<KenNhen> self(this);
  world()
      .Get<engine::Tweens>()
      .Move(kenBullet->transform(), transform().Position(), kFlightSeconds)
      .SetLink(*this)
      .OnComplete([self] {
        if (self) self->Land();
      });
}

void KenNhen::Land() {
  if (kenBullet) kenBullet->SetActive(false);
  ShowNest(true);
  // Counted at landing rather than in Hatch, so an earlier brood that ends during the hatch delay
  // does not hide the nest under this one.
  ++hatching_;
  Extentions::StartDelayAction(this, kHatchDelay, [this] {
    if (animationHandle_) animationHandle_->PlayAnimationForState(anim, 0, false, false);
    StartRoutine(Hatch());
  });
}

engine::Routine KenNhen::Hatch() {
  engine::SpawnService& pool = world().Get<engine::SpawnService>();
  for (int i = 0; i < enemyAmount; ++i) {
    glm::vec3 at = posSpawnEnemy ? posSpawnEnemy->transform().Position() : transform().Position();
    pool.Spawn(Extentions::kSpawnPool, spideMiniTemplate, at);
    // The wait also follows the last spider, so five spiders keep the nest out for 5 to 10 seconds
    // after hatching begins.
    co_await engine::Wait{world().random().Range(kMinSpawnGap, kMaxSpawnGap)};
  }
  // With two broods under way the first to end lowers the count from 2 to 1 and leaves the nest;
  // the second reaches 0 and hides it.
  if (--hatching_ == 0) ShowNest(false);
}

}  // namespace Valdrin::Enemy
