/*
 * Runs an enemy's life from spawn to death. OnEnable resets the state, joins the roster and starts
 * the entrance; GetHit takes off health, plays the feedback and then either kills the enemy or
 * slows it. The two kinds of freeze are counted separately and share `defaultSpeed`, from which
 * FrozenSpeed works out the current speed whenever one of them ends. Subclasses shape the
 * behaviour through the virtual methods, and AttackOnceThenRest calls HandleAction again after
 * each rest.
 */
#include "game/enemy/EnemyBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/animation/AnimationSkeletonEvent.h"
#include "game/animation/ChangeColorMaterial.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/config/StaticValue.h"
#include "game/core/Extentions.h"
#include "game/core/RunReport.h"
#include "game/enemy/EnemyFeedback.h"
#include "game/enemy/HealthBar.h"
#include "game/level/LevelEvents.h"
#include "game/player/BoosterValues.h"
#include "game/player/CharacterBase.h"

namespace Valdrin::Enemy {

using Tessary::Utilities::Extentions;

void EnemyBase::Awake() {
  animationHandle =
      GetComponentInChildren<Tessary::AnimationUtilities::SkeletonAnimationHandle>(true);
  healthBar = GetComponentInChildren<HealthBar>(true);
  animationEvent =
      GetComponentInChildren<Tessary::AnimationUtilities::AnimationSkeletonEvent>(true);
  if (!changeColorMaterial)
    changeColorMaterial =
        GetComponentInChildren<Tessary::AnimationUtilities::ChangeColorMaterial>(true);
  // Taken here, before any freeze can change `moveSpeed`, so that OnEnable has the template's own
  // value to restore.
  spawnSpeed_ = moveSpeed;
}

void EnemyBase::OnEnable() {
  // A pooled enemy comes back as the template made it, whatever its last life left behind.
  moveSpeed = spawnSpeed_;
  defaultSpeed = 0;
  freezeRounds_ = 0;
  freezes_ = 0;
  immortal_ = false;
  if (changeColorMaterial) changeColorMaterial->ResetColor();
  currentHp = hp;
  if (healthBar) healthBar->UpdateHpBar(hp, hp);
  // Joined before Appear, so an overridden entrance already has a valid LifeId.
  life_ = world().Get<EnemyRoster>().Join();
  Appear();
}

void EnemyBase::OnDisable() {
  world().Get<EnemyRoster>().Leave(life_);
  life_ = 0;
  // Tweens outlive deactivation; a reused enemy must not be moved by its last life's knock-back.
  world().Get<engine::Tweens>().Kill(gameObject());
}

void EnemyBase::Appear() {
  GrowIn();
}

// The scale is set to 0 first so the tween has something to grow from. The tween is returned so
// that a caller can add to it.
engine::Tween EnemyBase::GrowIn() {
  SpawnFx(fxAppear, transform().Position());
  transform().SetLocalScale(glm::vec3(0));
  return world()
      .Get<engine::Tweens>()
      .Scale(transform(), 1.0f, kAppearSeconds)
      .SetEase(engine::Ease::OutCubic);
}

// Health drops before the feedback runs, so HandelOnGetHit can already tell a lethal hit. With 40
// left, a hit of 60 gives -20: the feedback plays, health is set to 0 and Die runs. Later hits
// stop at the first check, and a lethal hit returns before the freeze.
void EnemyBase::GetHit(int damage, const std::vector<EffectAttack>* effectAttacks,
                       const std::string& /*causeDamageName*/) {
  if (currentHp <= 0 || immortal_) return;
  currentHp -= damage;
  HandelOnGetHit();
  if (healthBar) healthBar->UpdateHpBar(currentHp, hp);
  if (currentHp <= 0) {
    currentHp = 0;
    ReportOf(world()).AddTo("enemiesKilled", EnumName(enemyType));
    Die();
    return;
  }
  // The freeze-rounds booster puts this effect on the hero's shots: without it the booster
  // would do nothing.
  bool freezing = effectAttacks && std::find(effectAttacks->begin(), effectAttacks->end(),
                                             EffectAttack::freezeRounds) != effectAttacks->end();
  float freezeValue = Player::BoosterValues::Of(world()).GetFreezeValue();
  if (freezing && freezeValue > 0) OnFreezeRound(freezeValue);
}

void EnemyBase::HandelOnGetHit() {
  // A lethal hit keeps the sound for the death (the audio manager drops sounds too close together).
  if (!IsDead()) PlaySfx(sfxHit);
  KnockBack();
  ChangeColor();
  RunAnimHit();
}

// With knockBackDistance 1, an enemy at x 4 and a hero at x 1, the enemy moves to 5. Without a
// hero the test stops before reading `hero`, and the push goes left. The move also sets z to 0.
void EnemyBase::KnockBack() {
  glm::vec3 self = transform().Position();
  glm::vec3 hero;
  // Away from the hero; a hero exactly level with the enemy pushes it left.
  float d = HeroPosition(hero) && hero.x < self.x ? knockBackDistance : -knockBackDistance;
  world().Get<engine::Tweens>().Move(transform(), {self.x + d, self.y, 0}, kKnockBackSeconds);
}

void EnemyBase::ChangeColor() {
  if (!changeColorMaterial) return;
  changeColorMaterial->ChangeColorToWhite();
  Extentions::StartDelayAction(this, StaticValue::timeChangeColor, [this] {
    if (changeColorMaterial) changeColorMaterial->ResetColor();
    // The flash ends every override, so a freeze still running keeps its tint.
    if (freezeRounds_ > 0 && changeColorMaterial) changeColorMaterial->ChangeColor();
  });
}

void EnemyBase::RunAnimHit() {
  if (!animationHandle) return;
  engine::TrackEntryPtr entry = animationHandle->PlayAnimationForState(hit, 0, false, true);
  if (!entry) return;
  engine::Ref<EnemyBase> self(this);
  entry->onComplete.Add(engine::Multicast<engine::TrackEntry&>::Handler::BindLambda(
      this, [self](engine::TrackEntry&) {
        // A dead enemy is not put back into idle when its hit animation completes.
        if (self && self->animationHandle && !self->IsDead())
          self->animationHandle->PlayAnimationForState(self->idle, 0, true, true);
      }));
}

// The position is read and the event posted before Despawn, while the enemy is still in place. The
// explosion is shifted by `bodyCenter`, but the event carries the unshifted position.
void EnemyBase::Die() {
  PlaySfx(enemyDie);
  glm::vec3 at = transform().Position();
  SpawnFx(fxExplosion, at + bodyCenter);
  Maps::PostLevelEvent(world(), EventID::enemyDie, at);
  if (changeColorMaterial) changeColorMaterial->ResetColor();
  // Not a pooled copy (a test or a hand-placed enemy): it goes away all the same.
  if (!world().Get<engine::SpawnService>().Despawn(&gameObject())) gameObject().SetActive(false);
}

// A bomb freeze outranks a slow. With defaultSpeed 5 and a freeze value of 0.4, the result is 0
// under a bomb, 3 under the slow alone and 5 with neither.
float EnemyBase::FrozenSpeed() const {
  if (freezes_ > 0) return 0;
  if (freezeRounds_ > 0) return defaultSpeed - defaultSpeed * freezeRoundValue_;
  return defaultSpeed;
}

void EnemyBase::OnFreezeRound(float freezeValue) {
  // Only the first of overlapping freezes saves the speed; the others would save a frozen one.
  if (freezeRounds_ == 0 && freezes_ == 0) defaultSpeed = moveSpeed;
  ++freezeRounds_;
  // The newest hit sets the strength for all slows still running; they do not add up. The clamp
  // keeps the resulting speed between 0 and `defaultSpeed`.
  freezeRoundValue_ = std::clamp(freezeValue, 0.0f, 1.0f);
  moveSpeed = FrozenSpeed();
  if (changeColorMaterial) changeColorMaterial->ChangeColor();
  // If the timer cannot be started, the slow ends at once; otherwise nothing would ever count it
  // down.
  if (!Extentions::StartDelayAction(this, StaticValue::timeFreeze, [this] { EndFreezeRound(); }))
    EndFreezeRound();
}

// Each slow ends on its own, and the tint goes only with the last one. A call with no slow counted
// does nothing, which keeps the counter from going below 0.
void EnemyBase::EndFreezeRound() {
  if (freezeRounds_ == 0) return;
  --freezeRounds_;
  moveSpeed = FrozenSpeed();
  if (freezeRounds_ == 0 && changeColorMaterial) changeColorMaterial->ResetColor();
}

// Bomb freezes may overlap each other and the slows. The first freeze of either kind saves the
// speed, and the tweens stay paused until the last bomb freeze ends.
void EnemyBase::OnFreeze() {
  if (freezeRounds_ == 0 && freezes_ == 0) defaultSpeed = moveSpeed;
  ++freezes_;
  moveSpeed = 0;
  world().Get<engine::Tweens>().Pause(transform().gameObject());
  if (!Extentions::StartDelayAction(this, kFreezeSeconds, [this] { EndFreeze(); })) EndFreeze();
}

void EnemyBase::EndFreeze() {
  if (freezes_ == 0) return;
  --freezes_;
  // A slow may still be running here, so the speed comes from FrozenSpeed and not straight from
  // `defaultSpeed`: 3 rather than 5 in the example there.
  moveSpeed = FrozenSpeed();
  if (freezes_ == 0) world().Get<engine::Tweens>().Play(transform().gameObject());
}

engine::GameObject* EnemyBase::SpawnFx(const std::string& templateId, glm::vec3 position) const {
  if (templateId.empty()) return nullptr;
  return world().Get<engine::SpawnService>().Spawn(Extentions::kSpawnPool, templateId, position);
}

void EnemyBase::AttackOnceThenRest() {
  engine::TrackEntryPtr entry =
      animationHandle ? animationHandle->PlayAnimationForState(attack, 0, false, true) : nullptr;
  auto rest = [this] {
    if (animationHandle) animationHandle->PlayAnimationForState(idle, 0, true, true);
    Extentions::StartDelayAction(this, coolDown, [this] { HandleAction(); });
  };
  // With no animation there is no completion to wait for, so the rest starts now and the enemy
  // keeps making decisions.
  if (!entry) {
    rest();
    return;
  }
  // `rest` holds a bare `this`, so the handler checks `self` before calling it.
  engine::Ref<EnemyBase> self(this);
  entry->onComplete.Add(engine::Multicast<engine::TrackEntry&>::Handler::BindLambda(
      this, [self, rest](engine::TrackEntry&) {
        if (self) rest();
      }));
}

// The young enemy keeps its own life id and is tied to this enemy's `life_`, which is 0 out of
// play, so call this only while this enemy is active. An object without an EnemyBase stays
// spawned, though null is returned.
EnemyBase* EnemyBase::SpawnYoung(const std::string& templateId, glm::vec3 position) {
  engine::GameObject* o = SpawnFx(templateId, position);
  auto* young = o ? o->GetComponent<EnemyBase>() : nullptr;
  if (young) world().Get<EnemyRoster>().Adopt(young->LifeId(), life_);
  return young;
}

void EnemyBase::ShowDamageNumber(const std::string& textTemplate, glm::vec3 at, int amount) const {
  ShowDamageText(world(), textTemplate, at, amount);
}

void EnemyBase::PlaySfx(Tessary::Audio::SoundID id) {
  if (id != Tessary::Audio::SoundID::None) PlaySfx(std::string(EnumName(id)));
}

void EnemyBase::PlaySfx(const std::string& clip) {
  PlayEnemySound(world(), clip);
}

bool EnemyBase::HeroVisible() {
  auto* hero = Player::Controller::CharacterBase::instance();
  return hero && !hero->IsInvisible;
}

// `out` is left unchanged when there is no hero, so check the result before reading it.
bool EnemyBase::HeroPosition(glm::vec3& out) const {
  auto* hero = Player::Controller::CharacterBase::instance();
  if (!hero) return false;
  out = hero->transform().Position();
  return true;
}

}  // namespace Valdrin::Enemy
