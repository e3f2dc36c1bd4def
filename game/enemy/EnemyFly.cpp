/*
 * Runs a flier as a loop of decisions: HandleAction starts a dive or asks again after coolDown,
 * Attack tweens the body to the hero's position, OnDaming strikes on arrival, and RunAway flies it
 * off and rests before the next HandleAction. Tween and animation callbacks link the steps, and
 * they test an engine::Ref first because the enemy may be gone when they fire. The steps share
 * diving_ and diveMark_, which EndDive clears together.
 */
#include "game/enemy/EnemyFly.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/animation/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/core/Extentions.h"
#include "game/player/CharacterBase.h"

namespace Valdrin::Enemy {

using Tessary::Utilities::Extentions;

void EnemyFly::OnEnable() {
  diving_ = false;
  EnemyBase::OnEnable();
}

void EnemyFly::OnDisable() {
  EndDive();
  EnemyBase::OnDisable();
}

void EnemyFly::EndDive() {
  diving_ = false;
  if (diveMark_) world().Get<engine::SpawnService>().Despawn(diveMark_.Get());
  // OnDaming ends the dive and RunAway then ends it again, so the handle is emptied here; a second
  // call must not despawn a pooled object that may have been reused.
  diveMark_ = {};
}

void EnemyFly::Appear() {
  GrowIn();
  engine::TrackEntryPtr entry =
      animationHandle ? animationHandle->PlayAnimationForState(appear, 0, false, true) : nullptr;
  // With no track entry there is no completion to wait for, so hovering starts at once; otherwise
  // the first decision would never come.
  if (!entry) {
    StartHovering();
    return;
  }
  engine::Ref<EnemyFly> self(this);
  entry->onComplete.Add(engine::Multicast<engine::TrackEntry&>::Handler::BindLambda(
      this, [self](engine::TrackEntry&) {
        if (self) self->StartHovering();
      }));
}

void EnemyFly::StartHovering() {
  if (animationHandle) animationHandle->PlayAnimationForState(idle, 0, true, true);
  HandleAction();
}

void EnemyFly::Update() {
  if (!IsDead()) FaceHero();
}

void EnemyFly::FaceHero() {
  glm::vec3 hero;
  if (animationHandle && HeroPosition(hero))
    animationHandle->SetFlip(hero.x > transform().Position().x ? 1.0f : -1.0f);
}

void EnemyFly::HandleAction() {
  // A decision still pending from before the death (a mother stays a while) does nothing.
  if (IsDead()) return;
  if (animationHandle) animationHandle->PlayAnimationForState(move, 0, true, true);
  auto* hero = Player::Controller::CharacterBase::instance();
  if (!hero) return;
  FaceHero();
  float distance = glm::distance(hero->transform().Position(), transform().Position());
  // A frozen flier (no speed) hovers until it thaws.
  if (distance < rangeAttack && !hero->IsInvisible && moveSpeed > 0) {
    Attack();
    return;
  }
  Extentions::StartDelayAction(this, coolDown, [this] { HandleAction(); });
}

void EnemyFly::Attack() {
  auto* hero = Player::Controller::CharacterBase::instance();
  if (!hero || !hero->Alive()) {
    RunAway();
    return;
  }
  // The landing point is fixed here and not updated, so a hero who moves away during the dive can
  // escape the strike.
  glm::vec3 target = hero->transform().Position();
  target.z = 0;
  float distance = glm::distance(target, transform().Position());
  // HandleAction comes here only with moveSpeed above zero, which keeps the divisor nonzero. At
  // moveSpeed 10 a dive covers 50 units a second: 35 units take 0.7 seconds, while 20 units would
  // take 0.4 and are stretched to 0.6.
  float seconds = std::max(kMinDiveSeconds, distance / (moveSpeed * kDiveSpeedFactor));
  PlaySfx(sfxWindUp);
  if (animationHandle) animationHandle->PlayAnimationForState(attack, 0, true, true);
  EndDive();
  diving_ = true;
  diveMark_ = SpawnFx(fxDiveMark, target);
  engine::Ref<EnemyFly> self(this);
  world()
      .Get<engine::Tweens>()
      .Move(transform(), target, seconds)
      .SetEase(engine::Ease::InExpo)
      .OnComplete([self] {
        if (self) self->OnDaming();
      });
}

void EnemyFly::OnDaming() {
  EndDive();
  std::vector<engine::Collider*> found = world().Get<engine::Physics>().OverlapSphere(
      transform().Position(), radius, layerHit, engine::QueryTriggers::Ignore);
  bool struck = false;
  for (engine::Collider* c : found) {
    // Its own body is in its radius too.
    if (&c->gameObject() == &gameObject()) continue;
    if (auto* target = c->gameObject().GetComponent<IGetHit>()) {
      target->GetHit(atk, nullptr, "");
      struck = true;
    }
  }
  // One sound for the whole strike, however many targets it hit.
  if (struck) PlaySfx(enemyAttackSfx);
  RunAway();
}

void EnemyFly::RunAway() {
  EndDive();
  if (animationHandle) animationHandle->PlayAnimationForState(move, 0, true, true);
  glm::vec3 self = transform().Position();
  glm::vec3 hero;
  float baseY = HeroPosition(hero) ? hero.y : self.y;
  engine::Random& random = world().random();
  float u = random.InsideUnitCircle().x;
  float h = random.Range(0.0f, kRetreatHeight);
  // The sideways offset starts from the flier's own x, the height from the hero's y. From x 5 with
  // u -0.5, radiusRunAway 10, hero y 2 and h 8, it flies to (0, 10, 0).
  glm::vec3 to{self.x + u * radiusRunAway, baseY + h, 0};
  float seconds = moveSpeed > 0 ? glm::distance(to, self) / moveSpeed : 0;
  auto rest = [ref = engine::Ref<EnemyFly>(this)] {
    if (ref)
      Extentions::StartDelayAction(ref.Get(), ref->coolDown,
                                   [p = ref.Get()] { p->HandleAction(); });
  };
  // A flier without speed gets zero seconds instead of a division by zero, and rests where it is.
  if (seconds <= 0) {
    rest();
    return;
  }
  world().Get<engine::Tweens>().Move(transform(), to, seconds).OnComplete(rest);
}

void EnemyFly::HandelOnGetHit() {
  if (!IsDead()) PlaySfx(sfxHit);
  ChangeColor();
}

void EnemyFly::Die() {
  EndDive();
  world().Get<engine::Tweens>().Kill(gameObject());
  EnemyBase::Die();
}

}  // namespace Valdrin::Enemy
