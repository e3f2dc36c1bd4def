/*
 * Runs the fight as a chain of steps: enabling starts a delay, the delay leads to the entrance,
 * the entrance to an idle wait, the wait to one attack, and the attack's end to the next wait. The
 * links are delays, animation callbacks and routines that may finish after the kraken has died or
 * been disabled, so they compare the step number they hold with step_ before moving the fight on.
 * Die leaves the loop and, once its animation completes, reports the win and destroys the kraken.
 */
#include "game/enemy/kraken/BossKraken.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/animation/ChangeColorMaterial.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/core/AudioManager.h"
#include "game/core/Extentions.h"
#include "game/core/RunReport.h"
#include "game/core/ui/BossHpBar.h"
#include "game/enemy/kraken/Tentacle.h"
#include "game/level/LevelHost.h"

namespace Valdrin::Enemy {

using Tessary::Utilities::Extentions;

namespace {

Tessary::Audio::AudioManager* Audio(engine::World& world) {
  return static_cast<Tessary::Audio::AudioManager*>(
      world.SingleInstance(typeid(Tessary::Audio::AudioManager)).Get());
}

}  // namespace

void BossKraken::Awake() {
  EnemyBase::Awake();
  if (!coll) coll = GetComponent<engine::Collider>();
}

void BossKraken::OnEnable() {
  // The shared resets (health, freezes, colour). Its Appear does nothing: the kraken does not
  // grow in like the others, it rises out of the water a second later.
  EnemyBase::OnEnable();
  // Counting from 0, enabling gives 1, disabling 2 and enabling again 3, so an entrance delayed
  // under step 1 no longer matches and only the newest one goes ahead.
  int step = ++step_;
  entrances_ = 0;
  enabledAt_ = world().time().TimeSinceStart();
  RetractTentacles();
  // Nothing to shoot at while it is under water.
  if (coll) coll->SetEnabled(false);
  // Must follow EnemyBase::OnEnable, which restores the health shown here.
  if (auto* bar = Tessary::UI::BossHpBar(world())) {
    bar->ActiveBossHpSlideBar(std::string(kBossName));
    bar->UpdateBossHpSlideBar(currentHp, hp);
  }
  if (auto* audio = Audio(world())) {
    audio->StopMusic();
    audio->PlayMusic(Tessary::Audio::SoundID::Music3, true);
  }
  if (animationHandle) animationHandle->PlayAnimationForState(submerged, 0, true, true);
  Extentions::StartDelayAction(this, kEntranceDelay, [this, step] {
    if (step == step_) Apear();
  });
}

void BossKraken::OnDisable() {
  ++step_;
  EnemyBase::OnDisable();
}

void BossKraken::Appear() {}

void BossKraken::Apear() {
  ++entrances_;
  if (auto* host = Maps::CurrentLevelHost(world())) host->ShowWarning(WarningType::bossWarning);
  PlaySfx(bossAppearSf);
  if (coll) coll->SetEnabled(true);
  PlayOnce(
      appear, +[](BossKraken& self) { self.HandelAction(); });
}

void BossKraken::HandelAction() {
  int step = ++step_;
  if (animationHandle) animationHandle->PlayAnimationForState(idle, 0, true, true);
  Extentions::StartDelayAction(this, coolDown, [this, step] {
    if (step != step_) return;
    // A freeze bomb holds the next attack back until the freeze is over.
    if (IsFrozen()) {
      // Starts a whole new coolDown, so the attack can come up to one coolDown after the thaw.
      HandelAction();
      return;
    }
    // Draws 1, 2 or 3: the upper bound is left out, as ShuffleInPlace also relies on. Any other
    // number would start no attack and the loop would stop.
    int n = world().random().Range(1, 4);
    world().log().Debug("Kraken: attack {} at frame {}", n, world().time().FrameCount());
    PlaySfx(bossSkillSf);
    if (n == 1) RunSkill1();
    if (n == 2) RunSkill2();
    if (n == 3) RunSkill3();
  });
}

void BossKraken::RunSkill1() {
  currenSkill = 1;
  int step = ++step_;
  if (animationHandle) animationHandle->PlayAnimationForState(skill1, 0, true, true);
  ShuffleInPlace(tentacles);
  StartRoutine(TentacleRoutine(step));
}

// With four tentacles they rise at 0, 1, 2 and 3 s, the loop ends at 4 s and the rest at 9 s. An
// empty slot still takes its second.
engine::Routine BossKraken::TentacleRoutine(int step) {
  for (auto& tentacle : tentacles) {
    if (tentacle) tentacle->gameObject().SetActive(true);
    co_await engine::Wait{kTentacleInterval};
  }
  co_await engine::Wait{kTentacleRest};
  RetractTentacles();
  if (step == step_) HandelAction();
}

void BossKraken::RunSkill2() {
  currenSkill = 2;
  // The barrels appear only when the attack animation has played, and the next wait begins at once
  // without following them.
  PlayOnce(
      skill2, +[](BossKraken& self) {
        if (self.animationHandle)
          self.animationHandle->PlayAnimationForState(self.idle, 0, true, true);
        self.Spawn(self.barrelLeftTemplate, self.barrelLeftPos.Get());
        self.Spawn(self.barrelRightTemplate, self.barrelRightPos.Get());
        self.HandelAction();
      });
}

void BossKraken::RunSkill3() {
  currenSkill = 3;
  PlayOnce(
      skill3, +[](BossKraken& self) {
        if (self.animationHandle)
          self.animationHandle->PlayAnimationForState(self.idle, 0, true, true);
        // Takes step_ as it is now: PlayOnce raises it on completion, so a number taken before the
        // animation would already be stale.
        self.StartRoutine(self.LogRoutine(self.step_));
      });
}

// Each point is used once per attack, in random order. Six points drop their logs from 0 to 2.5 s,
// and the next wait starts a frame after 3 s.
engine::Routine BossKraken::LogRoutine(int step) {
  ShuffleInPlace(posSpwamBullet);
  for (auto& point : posSpwamBullet) {
    Spawn(bulletTemplate, point.Get());
    co_await engine::Wait{kLogInterval};
  }
  co_await engine::NextFrame{};
  if (step == step_) HandelAction();
}

void BossKraken::HandelOnGetHit() {
  // A killing hit leaves the sound to the death.
  if (!IsDead()) PlaySfx(sfxHit);
  ChangeColor();
  if (auto* bar = Tessary::UI::BossHpBar(world())) bar->UpdateBossHpSlideBar(currentHp, hp);
}

void BossKraken::Die() {
  StopAllRoutines();
  int step = ++step_;
  if (changeColorMaterial) changeColorMaterial->ResetColor();
  if (coll) coll->SetEnabled(false);
  // A dead kraken slams no more: its tentacles go back under at once.
  RetractTentacles();
  PlaySfx(enemyDie);
  // The time runs from enabling to the start of the death, so it includes the second under water
  // but not the death animation.
  ReportOf(world()).Set(
      "boss", nlohmann::ordered_json{{"name", kBossName},
                                     {"timeToKill", world().time().TimeSinceStart() - enabledAt_}});
  engine::Ref<BossKraken> self(this);
  auto won = [self, step] {
    if (!self || self->step_ != step) return;
    engine::World& w = self->world();
    // Raised before the win is reported, so another completion of the animation cannot report it
    // twice.
    ++self->step_;
    if (auto* host = Maps::CurrentLevelHost(w)) host->UpdateState(GameState::win);
    w.Destroy(&self->gameObject());
  };
  engine::TrackEntryPtr entry =
      animationHandle ? animationHandle->PlayAnimationForState(death, 0, false, true) : nullptr;
  if (!entry) {
    won();
    return;
  }
  entry->onComplete.Add(engine::Multicast<engine::TrackEntry&>::Handler::BindLambda(
      this, [won](engine::TrackEntry&) { won(); }));
}

void BossKraken::PlayOnce(const std::string& name, void (*then)(BossKraken&)) {
  int step = ++step_;
  engine::TrackEntryPtr entry =
      animationHandle ? animationHandle->PlayAnimationForState(name, 0, false, true) : nullptr;
  // With no animation to wait for, the fight goes straight on, so a missing clip cannot stall it.
  if (!entry) {
    then(*this);
    return;
  }
  engine::Ref<BossKraken> self(this);
  entry->onComplete.Add(engine::Multicast<engine::TrackEntry&>::Handler::BindLambda(
      this, [self, step, then](engine::TrackEntry&) {
        // Once, and only if nothing has moved the fight on since.
        if (!self || self->step_ != step || !self->isActiveAndEnabled()) return;
        ++self->step_;
        then(*self);
      }));
}

void BossKraken::Spawn(const std::string& templateId, const engine::GameObject* at) const {
  if (templateId.empty() || !at) return;
  world().Get<engine::SpawnService>().Spawn(Extentions::kSpawnPool, templateId,
                                            at->transform().Position());
}

void BossKraken::RetractTentacles() {
  for (auto& tentacle : tentacles)
    if (tentacle) tentacle->gameObject().SetActive(false);
}

template <class T>
void BossKraken::ShuffleInPlace(std::vector<T>& list) {
  // The World's seeded generator, not the system's: a recorded fight must replay the same.
  engine::Random& random = world().random();
  // With four entries, slot 3 swaps with one of 0 to 3, slot 2 with one of 0 to 2 and slot 1 with
  // 0 or 1; slot 0 is then settled. Lists of none or one are left alone.
  for (size_t n = list.size(); n > 1; --n)
    std::swap(list[static_cast<size_t>(random.Range(0, static_cast<int>(n)))], list[n - 1]);
}

}  // namespace Valdrin::Enemy
