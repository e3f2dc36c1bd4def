/*
 * Takes the hero through damage, death and revival, and runs the timed effects that protect or
 * hide it. Hits and abyss falls lower CurrentHp, and at 0 Die stops the running routines, takes
 * control away and waits for the death animation before HandOffDeath passes on to HeroDeathFlow.
 * OnRevive puts the hero at posDie, resets it and covers it with a short flicker of immortality.
 * The shield, cloak and hit flash each set a flag and schedule its clearing, so code that stops
 * the routines must clear up after them. Health changes go through ShowHealth, which keeps the bar
 * and the run report in step.
 */
#include <algorithm>
#include <any>

#include "engine/animation/AnimationState.h"
#include "engine/camera/CameraShake.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/ParticleSystem.h"
#include "game/animation/ChangeColorMaterial.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/config/StaticValue.h"
#include "game/core/Extentions.h"
#include "game/core/RunReport.h"
#include "game/enemy/HealthBar.h"
#include "game/player/CharacterBase.h"
#include "game/player/GunBase.h"
#include "game/player/HeroDeathFlow.h"

namespace Valdrin::Player::Controller {

namespace {

using Tessary::Utilities::Extentions;

// What an abyss takes: more than any hero has, whatever protects it.
constexpr int kAbyssDamage = 99999;

// Activates the object before playing its particles; an unset reference is skipped.
void Restart(const engine::Ref<engine::GameObject>& fx) {
  if (!fx) return;
  fx->SetActive(true);
  if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) particles->Play();
}

engine::Routine Flicker(CharacterBase* hero) {
  auto* color = hero->changeColorMaterial.Get();
  // Ten steps of 0.2 seconds make about 2 seconds of protection: even steps hide the hero, odd
  // ones show it, and the last step, 9, leaves it visible.
  for (int i = 0; i < 10; ++i) {
    if (color) color->ChangeOpacity(i % 2 == 0 ? 0.0f : 1.0f);
    co_await engine::Wait{0.2f};
  }
  co_await engine::NextFrame{};
  hero->isImmortal = false;
  if (color) color->ChangeOpacity(1);
}

}  // namespace

void CharacterBase::GetHit(int damage, const std::vector<EffectAttack>* /*effectAttacks*/,
                           const std::string& /*causeDamageName*/) {
  if (CurrentHp <= 0 || isImmortal) return;
  CurrentHp -= damage;
  RunReport& report = ReportOf(world());
  report.Add("hitsTaken");
  report.Add("damageTaken", damage);
  // Shown before the clamp below: with 30 health and a hit of 50 the bar receives -20, the report
  // stores 0 as heroHealth, and damageTaken grows by the full 50.
  ShowHealth(CurrentHp);
  if (impulseSource) impulseSource->GenerateImpulse();
  if (CurrentHp > 0) {
    ChangeColorWhenHit();
  } else {
    CurrentHp = 0;
    Die();
  }
}

void CharacterBase::ShowHealth(int shown) {
  if (!healthBar) healthBar = GetComponentInChildren<HealthBar>(true);
  if (healthBar) healthBar->UpdateHpBar(shown, Hp);
  RunReport& report = ReportOf(world());
  report.Set("heroHealth", std::max(shown, 0));
  report.Set("heroHealthMax", Hp);
}

void CharacterBase::ChangeColorWhenHit() {
  // A cloaked hero does not flash, and a hit during a flash neither restarts nor lengthens it.
  if (IsInvisible || isChangingColor) return;
  if (changeColorMaterial) changeColorMaterial->ChangeColorToWhite();
  isChangingColor = true;
  Extentions::StartDelayAction(this, StaticValue::timeChangeColor, [this] {
    if (changeColorMaterial) changeColorMaterial->ResetColor();
    isChangingColor = false;
  });
}

void CharacterBase::Die() {
  // Pending ends of the shield, cloak, flash and skill are dropped with the routines.
  StopAllRoutines();
  EndSkillOnDeath();
  // The routine that would have cleared this flag has just been stopped. Left set, it would block
  // every later flash.
  isChangingColor = false;
  if (changeColorMaterial) changeColorMaterial->ResetColor();
  posDie = transform().Position();
  DisablePlayerControl();
  if (controller) controller->SetEnabled(false);
  // Cleared before either route below can call HandOffDeath, so this death gets its own hand-off.
  deathHandedOff_ = false;
  engine::TrackEntryPtr entry;
  if (animationHandle)
    entry = animationHandle->PlayAnimationForState(characterData.dead, 0, false, false);
  if (entry) {
    entry->onComplete.Add(engine::Multicast<engine::TrackEntry&>::Handler::BindLambda(
        this, [this](engine::TrackEntry&) { HandOffDeath(); }));
  } else {
    // No death animation to wait for: as long as a short one.
    Extentions::StartDelayAction(this, 1.0f, [this] { HandOffDeath(); });
  }
  PlaySfx(charDie);
}

void CharacterBase::HandOffDeath() {
  // Passes only the first call of a death, and none if the hero was revived before the animation
  // or the delay finished.
  if (deathHandedOff_ || Alive()) return;
  deathHandedOff_ = true;
  HeroDeathFlow::Of(world()).HeroDied();
}

void CharacterBase::OnFallInAbyss(engine::Component* /*sender*/, const std::any& argument) {
  bool wasAlive = Alive();
  // Takes the health directly instead of through GetHit, so isImmortal does not help: 1000 health
  // becomes -98999, then 0. The revive point is stored after Die because Die writes posDie itself;
  // an argument of another type leaves the place of death there.
  if (wasAlive) {
    CurrentHp -= kAbyssDamage;
    ShowHealth(CurrentHp);
    if (impulseSource) impulseSource->GenerateImpulse();
    if (CurrentHp <= 0) {
      CurrentHp = 0;
      Die();
    }
  }
  // The pit's revive point, not the place of death in the pit.
  if (const auto* point = std::any_cast<glm::vec3>(&argument)) posDie = *point;
}

void CharacterBase::OnRevive(engine::Component* /*sender*/, const std::any& /*argument*/) {
  transform().SetPosition(posDie);
  velocity = {0, 0, 0};
  if (changeColorMaterial) changeColorMaterial->ResetColor();
  ResetPlayer();
  ReportOf(world()).Add("revives");
  // Must follow ResetPlayer, whose EndShield clears isImmortal and would take this protection away
  // at once.
  CharacterFlicker();
  Restart(fxRevive);
}

void CharacterBase::CharacterFlicker() {
  isImmortal = true;
  StartRoutine(Flicker(this));
}

void CharacterBase::RunShield(float time) {
  if (!Alive()) return;
  if (shield) shield->SetActive(true);
  isImmortal = true;
  Extentions::StartDelayAction(this, time, [this] { EndShield(); });
}

// Clears isImmortal whoever set it, and does no harm when no shield is up.
void CharacterBase::EndShield() {
  if (shield) shield->SetActive(false);
  isImmortal = false;
}

void CharacterBase::RunInvisibilityCloak() {
  if (!Alive()) return;
  IsInvisible = true;
  if (changeColorMaterial) changeColorMaterial->ChangeOpacity(0.3f);
  Extentions::StartDelayAction(this, StaticValue::invisibleTime,
                               [this] { EndInvisibilityCloak(); });
}

void CharacterBase::EndInvisibilityCloak() {
  if (changeColorMaterial) changeColorMaterial->ResetColor();
  IsInvisible = false;
}

void CharacterBase::Healing(float value) {
  // A dead hero stays dead: health comes back only through a revive.
  if (!Alive()) return;
  Restart(fxHealing);
  // The value is a fraction of the maximum, cut to whole points: at 900 of 1000, 0.25 adds 250 and
  // the cap brings 1150 back to 1000.
  CurrentHp = std::min(Hp, CurrentHp + static_cast<int>(static_cast<float>(Hp) * value));
  ShowHealth(CurrentHp);
}

void CharacterBase::HpPlus(float value) {
  if (!Alive()) return;
  // A fraction of the maximum, like the other percentage boosters (1 doubles it); the hero gains
  // what the maximum gained, never more than the new maximum.
  int added = static_cast<int>(static_cast<float>(Hp) * value);
  // The maximum grows first because the cap below uses it: 400 of 1000 with 0.5 becomes 900 of
  // 1500.
  Hp += added;
  CurrentHp = std::min(Hp, CurrentHp + added);
  ShowHealth(CurrentHp);
}

void CharacterBase::RunSkillCooldownReduce(float value) {
  // Repeated reductions compound on what is left: 20 with 0.25 twice gives 15, then 11.25.
  // ResetPlayer restores the record's value.
  SkillCoolDown -= SkillCoolDown * value;
}

}  // namespace Valdrin::Player::Controller
