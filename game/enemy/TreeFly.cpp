/*
 * Runs a rooted launcher as a loop of decisions: HandleAction either starts a launch or checks
 * again after `coolDown`. The launch itself only plays an animation; the fliers are spawned by
 * OnAnimationTrigger as the animation's events arrive. Two counters are shared between these
 * steps, one for the next launch point and one for the fliers sent in this life.
 */
#include "game/enemy/TreeFly.h"

#include <glm/geometric.hpp>

#include "engine/animation/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/animation/AnimationSkeletonEvent.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/core/Extentions.h"
#include "game/player/CharacterBase.h"

namespace Valdrin::Enemy {

using Tessary::Utilities::Extentions;
using ActionHandler = engine::Multicast<const std::string&>::Handler;

void TreeFly::OnEnable() {
  // A tree from the pool is a new tree: the count of its last life would keep it from launching.
  countEnemySpawn = 0;
  countEnemyFly = 0;
  EnemyBase::OnEnable();
  if (animationEvent)
    animationEvent->OnAction.Add(ActionHandler::Bind(this, &TreeFly::OnAnimationTrigger));
}

// Mirrors the Add in OnEnable. Without it a tree reused from the pool would be subscribed again
// and send out several fliers per event.
void TreeFly::OnDisable() {
  if (animationEvent)
    animationEvent->OnAction.Remove(ActionHandler::Bind(this, &TreeFly::OnAnimationTrigger));
  EnemyBase::OnDisable();
}

void TreeFly::Appear() {
  GrowIn();
  if (animationHandle) animationHandle->PlayAnimationForState(idle, 0, true, true);
  Extentions::StartDelayAction(this, kFirstDecisionDelay, [this] { HandleAction(); });
}

void TreeFly::HandleAction() {
  if (animationHandle) animationHandle->PlayAnimationForState(idle, 0, true, true);
  auto* hero = Player::Controller::CharacterBase::instance();
  if (!hero) return;
  float distance = glm::distance(hero->transform().Position(), transform().Position());
  // The limit is tested between launches, not per flier. With a limit of 6 and three events per
  // launch the count goes 0, 3, 6, and 6 still passes, so the tree stops at 9. Nothing here lowers
  // the count when a flier dies.
  if (distance < rangeAttack && !hero->IsInvisible && countEnemySpawn <= maxEnemyFly) {
    ShootPlayer();
    return;
  }
  Extentions::StartDelayAction(this, coolDown, [this] { HandleAction(); });
}

void TreeFly::ShootPlayer() {
  countEnemyFly = 0;
  PlaySfx(sfxWindUp);
  AttackOnceThenRest();
}

void TreeFly::OnAnimationTrigger(const std::string& name) {
  if (name != eventName || posSpwans.empty() || IsDead()) return;
  // Keeps the index inside the list even if the list or the public counter was changed since the
  // last event. With three points the order is 0, 1, 2, 0.
  countEnemyFly %= static_cast<int>(posSpwans.size());
  const auto& point = posSpwans[static_cast<size_t>(countEnemyFly)];
  // An empty slot in the list launches from the tree's own position instead of skipping the flier.
  glm::vec3 at = point ? point->transform().Position() : transform().Position();
  at.z = 0;
  PlaySfx(sfxLaunch);
  SpawnYoung(enemyFlyChildTemplate, at);
  ++countEnemySpawn;
  countEnemyFly = (countEnemyFly + 1) % static_cast<int>(posSpwans.size());
}

void TreeFly::HandelOnGetHit() {
  if (!IsDead()) PlaySfx(sfxHit);
  ChangeColor();
}

}  // namespace Valdrin::Enemy
