#include "game/enemy/EnemyMelee.h"

#include "engine/animation/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/animation/AnimationSkeletonEvent.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/core/Extentions.h"
#include "game/enemy/ColliderSensor.h"
#include "game/player/CharacterBase.h"

namespace Valdrin::Enemy {

using Tessary::Utilities::Extentions;
using ActionHandler = engine::Multicast<const std::string&>::Handler;

void EnemyMelee::Awake() {
  EnemyBase::Awake();
  rb = GetComponent<engine::Rigidbody>();
}

void EnemyMelee::OnEnable() {
  auto wall = [this](engine::Collider& c) { OnColisionWall(c); };
  if (leftSenser) leftSenser->Init(wall);
  if (rightSenser) rightSenser->Init(wall);
  if (senserDetect) senserDetect->Init({}, {}, [this](engine::Collider& c) { OnDetectPlayer(c); });
  if (senserCollision)
    senserCollision->Init([this](engine::Collider& c) { OnTriggerPlayer(c); }, {},
                          [this](engine::Collider& c) { OnCollisionStayPlayer(c); });
  // One subscription per life, removed on disable: one blow per animation event however often
  // the enemy is reused.
  if (animationEvent)
    animationEvent->OnAction.Add(ActionHandler::Bind(this, &EnemyMelee::OnAnimationTrigger));
  EnemyBase::OnEnable();
  moving = false;
  // A reused enemy may have been despawned during its rest; it would never attack again.
  attacking = false;
  resting_ = false;
  glm::vec3 hero;
  velocity = {HeroPosition(hero) && hero.x > transform().Position().x ? 1.0f : -1.0f, 0, 0};
  if (rb) rb->velocity = {0, 0, 0};
  if (animationHandle) animationHandle->PlayAnimationForState(move, 0, true, true);
}

void EnemyMelee::OnDisable() {
  if (animationEvent)
    animationEvent->OnAction.Remove(ActionHandler::Bind(this, &EnemyMelee::OnAnimationTrigger));
  EnemyBase::OnDisable();
}

void EnemyMelee::Appear() {
  engine::Ref<EnemyMelee> self(this);
  GrowIn().OnComplete([self] {
    if (self) self->HandleAction();
  });
}

void EnemyMelee::HandleAction() {
  moving = true;
}

void EnemyMelee::FixedUpdate() {
  if (!moving || !rb) return;
  if (animationHandle) animationHandle->SetFlip(-velocity.x);
  // Walks only while standing: a body in the air is left to fall.
  if (rb->velocity.y != 0) return;
  rb->velocity = moveSpeed * velocity;
  if (animationHandle) animationHandle->PlayAnimationForState(move, 0, true, true);
}

void EnemyMelee::OnColisionWall(engine::Collider& /*other*/) {
  velocity.x = -velocity.x;
}

void EnemyMelee::OnDetectPlayer(engine::Collider& collider) {
  if (!collider.gameObject().CompareTag(playerTag) || !HeroVisible()) return;
  velocity.x = collider.transform().Position().x > transform().Position().x ? 1.0f : -1.0f;
}

void EnemyMelee::OnCollisionStayPlayer(engine::Collider& collider) {
  if (!collider.gameObject().CompareTag(playerTag) || !HeroTargetable() || attacking) return;
  Attack();
}

void EnemyMelee::OnTriggerPlayer(engine::Collider& /*other*/) {}

void EnemyMelee::Attack() {
  moving = false;
  attacking = true;
  resting_ = false;
  // It plants its feet to strike instead of sliding on.
  if (rb) rb->velocity.x = 0;
  PlaySfx(sfxWindUp);
  engine::TrackEntryPtr entry =
      animationHandle ? animationHandle->PlayAnimationForState(attack, 0, false, true) : nullptr;
  if (!entry) {
    Rest();
    return;
  }
  engine::Ref<EnemyMelee> self(this);
  auto rest = engine::Multicast<engine::TrackEntry&>::Handler::BindLambda(
      this, [self](engine::TrackEntry&) {
        if (self) self->Rest();
      });
  entry->onComplete.Add(rest);
  // Should anything replace the attack before it completes, its end still leads to the rest:
  // an attack that never rests would never attack again.
  entry->onEnd.Add(rest);
}

void EnemyMelee::Rest() {
  if (!attacking || resting_) return;
  resting_ = true;
  if (animationHandle) animationHandle->PlayAnimationForState(idle, 0, true, true);
  Extentions::StartDelayAction(this, coolDown, [this] {
    moving = true;
    attacking = false;
    resting_ = false;
  });
}

void EnemyMelee::OnAnimationTrigger(const std::string& name) {
  if (name == eventName) OnDaming();
}

void EnemyMelee::OnDaming() {
  glm::vec3 at = transform().Position() + glm::vec3(blowCenter, 0);
  std::vector<engine::Collider*> found = world().Get<engine::Physics>().OverlapSphere(
      at, radius, layerHit, engine::QueryTriggers::Ignore);
  if (found.empty()) return;
  for (engine::Collider* c : found)
    if (auto* target = c->gameObject().GetComponent<IGetHit>()) target->GetHit(atk, nullptr, "");
  PlaySfx(enemyAttackSfx);
}

void EnemyMelee::KnockBack() {
  EnemyBase::KnockBack();
  if (!attacking && animationHandle) animationHandle->PlayAnimationForState(hit, 0, false, true);
}

void EnemyMelee::HandelOnGetHit() {
  // A lethal hit keeps the sound for the death (the audio manager drops sounds too close together).
  if (!IsDead()) PlaySfx(sfxHit);
  KnockBack();
  ChangeColor();
  // The hit animation would replace the strike on its track and the rest after it would never come.
  if (!attacking) RunAnimHit();
}

bool EnemyMelee::HeroTargetable() {
  auto* hero = Player::Controller::CharacterBase::instance();
  return HeroVisible() && hero->Alive();
}

}  // namespace Valdrin::Enemy
