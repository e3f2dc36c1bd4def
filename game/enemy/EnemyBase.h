#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/config/MotionEnums.h"
#include "game/config/SoundID.h"
#include "game/core/IGetHit.h"
#include "game/enemy/EnemyRoster.h"

namespace Tessary::AnimationUtilities {
class AnimationSkeletonEvent;
class ChangeColorMaterial;
class SkeletonAnimationHandle;
}  // namespace Tessary::AnimationUtilities

namespace Valdrin {
class HealthBar;
}

namespace Valdrin::Enemy {

// What every enemy shares: stats, the hit interface, hit feedback (knock-back, white flash, hit
// animation, health bar), the two freezes, the entrance when spawned and the death that posts
// EventID.enemyDie and returns the enemy to the spawn pool. Enemies are pooled, so everything a
// life changes is reset in OnEnable.
class EnemyBase : public engine::Behaviour, public IGetHit {
 public:
  int hp = 100;
  int atk = 100;
  // The speed a freeze restores: the speed from before the first of overlapping freezes.
  float defaultSpeed = 0;
  int currentHp = 100;
  float coolDown = 2.0f;
  float moveSpeed = 5.0f;
  std::string idle = "idle";
  std::string move = "move";
  std::string attack = "attack";
  std::string hit = "hit";
  std::string death = "death";
  std::string appear = "appear";
  // Pool templates; empty spawns nothing.
  std::string fxExplosion;
  std::string fxAppear;
  Tessary::Audio::SoundID enemyAttackSfx = Tessary::Audio::SoundID::None;
  Tessary::Audio::SoundID enemyDie = Tessary::Audio::SoundID::None;
  // Clip ids of the sound book, empty for none: every hit that counts, and the wind-up that
  // warns of an attack before it lands.
  std::string sfxHit;
  std::string sfxWindUp;
  engine::Ref<Tessary::AnimationUtilities::ChangeColorMaterial> changeColorMaterial;
  engine::Ref<Tessary::AnimationUtilities::SkeletonAnimationHandle> animationHandle;
  engine::Ref<HealthBar> healthBar;
  engine::Ref<Tessary::AnimationUtilities::AnimationSkeletonEvent> animationEvent;
  float knockBackDistance = 1.0f;
  // From the enemy's origin (its feet) to the middle of its body, where its death bursts.
  glm::vec3 bodyCenter{0, 0, 0};
  // The kind this enemy was spawned as (kills are counted by it).
  EnemyType enemyType = EnemyType::enemyA1;

  bool Immortal() const { return immortal_; }
  void Immortal(bool value) { immortal_ = value; }
  bool IsDead() const { return currentHp <= 0; }
  // This life's id in the level's EnemyRoster; 0 while the enemy is not in play.
  EnemyRoster::LifeId LifeId() const { return life_; }

  // Ignored when already dead or immortal; a hit that brings currentHp to 0 or below runs Die once.
  // A hit that carries freezeRounds slows the enemy by the booster's freeze value.
  void GetHit(int damage, const std::vector<EffectAttack>* effectAttacks,
              const std::string& causeDamageName) final;

  virtual void Appear();
  virtual void HandleAction() {}
  virtual void HandelOnGetHit();
  virtual void KnockBack();
  virtual void Die();
  // Slows the enemy by `freezeValue` (0..1, BoosterValues' freeze strength) for
  // StaticValue.timeFreeze.
  virtual void OnFreezeRound(float freezeValue);
  // Stops the enemy and its tweens for kFreezeSeconds (the freeze bomb). The one way anything
  // freezes an enemy, boss or not.
  virtual void OnFreeze();
  // A freeze bomb's freeze runs: what moves or attacks on its own (a boss's attack loop) waits.
  bool IsFrozen() const { return freezes_ > 0; }

  void RunAnimHit();
  void ChangeColor();

  static constexpr float kKnockBackSeconds = 0.1f;
  static constexpr float kAppearSeconds = 1.0f;
  static constexpr float kFreezeSeconds = 3.0f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Spawns a pool template at `position` with no rotation; an empty id spawns nothing.
  engine::GameObject* SpawnFx(const std::string& templateId, glm::vec3 position) const;
  // The entrance every enemy shares: its effect, then the body grows from nothing.
  engine::Tween GrowIn();
  void PlaySfx(Tessary::Audio::SoundID id);
  void PlaySfx(const std::string& clip);
  // Plays `attack` once (one cycle per decision: a looping attack would schedule a new decision at
  // every cycle and pile them up), then `idle`, and decides again `coolDown` seconds later.
  void AttackOnceThenRest();
  // Brings a young enemy into the level from the pool template `templateId` at `position`, in
  // this enemy's family (an arena turn waits for it as for this enemy). Null when the template
  // builds no enemy.
  EnemyBase* SpawnYoung(const std::string& templateId, glm::vec3 position);
  // The hero's world position, if there is a hero.
  bool HeroPosition(glm::vec3& out) const;
  // A floating number showing `amount` near `at`, from the pool template `textTemplate`.
  void ShowDamageNumber(const std::string& textTemplate, glm::vec3 at, int amount) const;
  // There is a hero and it is not cloaked.
  static bool HeroVisible();
  // The speed the frozen enemy would have now, from defaultSpeed and the freezes still running.
  float FrozenSpeed() const;

 private:
  void EndFreezeRound();
  void EndFreeze();

  bool immortal_ = false;
  EnemyRoster::LifeId life_ = 0;
  // The template's speed, restored on every spawn.
  float spawnSpeed_ = 5.0f;
  int freezeRounds_ = 0;
  int freezes_ = 0;
  float freezeRoundValue_ = 0;
};

}  // namespace Valdrin::Enemy
