/*
 * Runs the boss as a chain of callbacks: the entrance leads to HandelAction, which rests, draws an
 * attack and is called again when that attack ends. Shots and eggs are not released by the attack
 * methods but by animation events, which OnAnimationTrigger routes by `currenSkill`. The leg
 * attack is a routine that switches leg objects on and off. Die stops the routines, plays the
 * death animation and then reports the win through BossFight.
 */
#include "game/enemy/boss/Boss.h"

#include <utility>

#include "engine/animation/AnimationState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/animation/AnimationSkeletonEvent.h"
#include "game/animation/ChangeColorMaterial.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/core/AudioManager.h"
#include "game/core/Extentions.h"
#include "game/enemy/boss/BossFight.h"
#include "game/enemy/boss/KenNhen.h"
#include "game/enemy/boss/LegBoss.h"
#include "game/level/LevelHost.h"
#include "game/player/Bullet.h"

namespace Valdrin::Enemy {

using Tessary::Utilities::Extentions;
using ActionHandler = engine::Multicast<const std::string&>::Handler;

void Boss::Awake() {
  EnemyBase::Awake();
  if (!coll) coll = GetComponent<engine::Collider>();
}

void Boss::OnEnable() {
  if (animationEvent)
    animationEvent->OnAction.Add(ActionHandler::Bind(this, &Boss::OnAnimationTrigger));
  for (auto& leg : legBosses)
    if (leg) leg->gameObject().SetActive(false);
  // Die switches the collider off, so each enabling switches it back on.
  if (coll) coll->SetEnabled(true);
  countKen = 0;
  // Start of the kill time that Won reports; the entrance counts towards it.
  appearedAt_ = world().time().TimeSinceStart();
  BossFight::ShowBar(world(), bossName, hp);
  // The shared reset (health, freezes, colour), then the entrance through Appear.
  EnemyBase::OnEnable();
}

void Boss::OnDisable() {
  if (animationEvent)
    animationEvent->OnAction.Remove(ActionHandler::Bind(this, &Boss::OnAnimationTrigger));
  EnemyBase::OnDisable();
}

void Boss::Appear() {
  Apear();
}

void Boss::Apear() {
  if (Maps::ILevelHost* host = Maps::CurrentLevelHost(world()))
    host->ShowWarning(WarningType::bossWarning);
  PlaySfx(bossAppearSf);
  if (!music.empty())
    if (auto* audio = Tessary::Audio::AudioManager::Existing()) audio->PlayMusic(music, true);
  // The attack loop starts here and not in OnEnable, so the boss does not attack during its
  // entrance.
  PlayOnce(appear, [this] { HandelAction(); });
}

void Boss::PlayOnce(const std::string& state, std::function<void()> then) {
  engine::TrackEntryPtr entry =
      animationHandle ? animationHandle->PlayAnimationForState(state, 0, false, false) : nullptr;
  // With no animation to wait for, the chain must go on by itself or the boss would stop acting.
  // This cannot spin, since HandelAction waits `coolDown` before the next attack.
  if (!entry) {
    then();
    return;
  }
  engine::Ref<Boss> self(this);
  entry->onComplete.Add(engine::Multicast<engine::TrackEntry&>::Handler::BindLambda(
      this, [self, then = std::move(then)](engine::TrackEntry&) {
        // A despawned boss finishes nothing; a new life starts with its own entrance.
        if (self && self->gameObject().activeInHierarchy()) then();
      }));
}

// One turn of the attack loop. Every attack must end by calling this again, as nothing else starts
// the next one. The death check cuts the chain when an animation completes after the boss has
// died.
void Boss::HandelAction() {
  if (IsDead()) return;
  if (animationHandle) animationHandle->PlayAnimationForState(idle, 0, true, false);
  Extentions::StartDelayAction(this, coolDown, [this] {
    // A freeze bomb holds the next attack back until the freeze is over.
    if (IsFrozen()) {
      // Starts the rest over, so after a freeze the boss attacks at the end of the first full
      // `coolDown` that finds it unfrozen.
      HandelAction();
      return;
    }
    // The upper bound is exclusive, as in ShuffleLegs, so this draws 1, 2 or 3.
    int skill = world().random().Range(1, 4);
    world().log().Debug("{}: attack {} at frame {}", bossName, skill, world().time().FrameCount());
    PlaySfx(bossSkillSf);
    RunSkill(skill);
  });
}

void Boss::RunSkill(int skill) {
  if (IsDead()) return;
  switch (skill) {
    case 1:
      RunSkill1();
      break;
    case 2:
      RunSkill2();
      break;
    default:
      RunSkill3();
      break;
  }
}

void Boss::RunSkill1() {
  currenSkill = 1;
  // The second volley is started by the completion of the first, and the next rest by the
  // completion of the second. The fans themselves come from the events fired during each play.
  PlayOnce(skill1, [this] { PlayOnce(skill1, [this] { HandelAction(); }); });
}

void Boss::RunSkill2() {
  currenSkill = 2;
  // Loops for as long as the legs are out; the attack is ended by LegRoutine, not by this
  // animation. Events it fires are ignored, since OnAnimationTrigger has no case for skill 2.
  if (animationHandle) animationHandle->PlayAnimationForState(skill2, 0, true, false);
  ShuffleLegs();
  StartRoutine(LegRoutine());
}

void Boss::ShuffleLegs() {
  // The run's seeded generator, so a recorded fight replays with the same stabs.
  engine::Random& random = world().random();
  // A Fisher-Yates shuffle from the back: with four legs, slot 3 swaps with one of 0 to 3, slot 2
  // with one of 0 to 2, and slot 1 with one of 0 to 1. An empty or single-leg list is left as it
  // is.
  for (int n = static_cast<int>(legBosses.size()); n > 1; --n)
    std::swap(legBosses[static_cast<size_t>(random.Range(0, n))],
              legBosses[static_cast<size_t>(n - 1)]);
}

// Brings the legs out one by one and hides them together. Four legs take 4 x 1 second plus the 3
// seconds of lingering, so the next rest starts after about 7 seconds. An empty slot still uses
// its gap.
engine::Routine Boss::LegRoutine() {
  for (auto& leg : legBosses) {
    if (leg) leg->gameObject().SetActive(true);
    co_await engine::Wait{kLegGap};
  }
  co_await engine::Wait{kLegsLinger};
  for (auto& leg : legBosses)
    if (leg) leg->gameObject().SetActive(false);
  HandelAction();
}

void Boss::RunSkill3() {
  currenSkill = 3;
  PlayOnce(skill3, [this] { HandelAction(); });
}

// Relies on `currenSkill` being set before the attack's animation starts, as the event carries the
// same name for each attack.
void Boss::OnAnimationTrigger(const std::string& name) {
  if (name != eventName || IsDead()) return;
  if (currenSkill == 1)
    FireFan();
  else if (currenSkill == 3)
    ThrowEgg();
}

void Boss::FireFan() {
  if (!posSpwamBullet) return;
  engine::SpawnService& pool = world().Get<engine::SpawnService>();
  glm::vec3 muzzle = posSpwamBullet->transform().Position();
  muzzle.z = 0;
  // One shot per child, all leaving from the muzzle and each aimed at its child's position, so the
  // shape of the fan is set by placing the children.
  for (engine::Transform* aim : posSpwamBullet->transform().Children()) {
    engine::GameObject* shot = pool.Spawn(Extentions::kSpawnPool, bulletTemplate, muzzle);
    if (auto* bullet = shot ? shot->GetComponent<Bullet>() : nullptr)
      bullet->InitBullet(atk, aim->Position(), nullptr, 0, 0, false);
  }
}

void Boss::ThrowEgg() {
  if (kenNhens.empty()) return;
  PlaySfx(sfxThrow);
  glm::vec3 from = posKen ? posKen->transform().Position() : transform().Position();
  if (auto& nest = kenNhens[static_cast<size_t>(countKen)]) nest->OnActive(from);
  // Moves on even when the slot was empty, so a missing nest costs its turn. With three nests the
  // order is 0, 1, 2, 0.
  countKen = (countKen + 1) % static_cast<int>(kenNhens.size());
}

void Boss::HandelOnGetHit() {
  if (!IsDead()) PlaySfx(sfxHit);
  ChangeColor();
  BossFight::UpdateBar(world(), currentHp, hp);
}

void Boss::Die() {
  // Taken at the killing hit, so the death animation does not lengthen the reported time.
  diedAt_ = world().time().TimeSinceStart();
  // The leg routine and the rest between attacks end here; legs already out stay out.
  StopAllRoutines();
  if (changeColorMaterial) changeColorMaterial->ResetColor();
  // The body stays visible while the death plays; without its collider it can no longer be
  // touched.
  if (coll) coll->SetEnabled(false);
  PlaySfx(enemyDie);
  engine::TrackEntryPtr entry =
      animationHandle ? animationHandle->PlayAnimationForState(death, 0, false, false) : nullptr;
  if (!entry) {
    Won();
    return;
  }
  engine::Ref<Boss> self(this);
  entry->onComplete.Add(engine::Multicast<engine::TrackEntry&>::Handler::BindLambda(
      this, [self](engine::TrackEntry&) {
        // Asks only whether the boss still exists, not whether it is active as PlayOnce does, so a
        // deactivated boss still brings the win.
        if (self) self->Won();
      }));
}

void Boss::Won() {
  // An entrance at 10 seconds and a killing hit at 95.5 report 85.5. The boss is destroyed last,
  // as the report still reads its members.
  BossFight::Won(world(), bossName, diedAt_ - appearedAt_);
  world().Destroy(&gameObject());
}

}  // namespace Valdrin::Enemy
