#include "game/level/Gate.h"

#include <any>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelHero.h"
#include "game/level/LevelHost.h"

namespace Valdrin::Enviroments {

using Valdrin::Maps::CurrentHero;
using Valdrin::Maps::CurrentHeroObject;

void Gate::Awake() {
  if (!coll) coll = GetComponent<engine::Collider>();
}

void Gate::Start() {
  // After a crossing the hero still stands where it left the last section, which here may be
  // inside solid ground: it waits behind this section's entry door until it walks out.
  auto& bridge = world().Get<GateBridgeRecord>();
  if (gateBridge && gateBridge->crossGate && !endLevel && !bridge.arrival) {
    bridge.arrival = this;
    Valdrin::Maps::ILevelHero* hero = CurrentHero(world());
    engine::GameObject* heroObject = CurrentHeroObject(world());
    if (hero && heroObject && hero->LoadDone()) {
      hero->DisableAction();
      heroObject->transform().SetPosition(PointOf(posPlayerIn) - hero->FeetOffset());
    }
  }
  StartRoutine(Arrival());
}

glm::vec3 Gate::PointOf(const engine::Ref<engine::GameObject>& point) const {
  return point ? point->transform().Position() : transform().Position();
}

engine::Routine Gate::Arrival() {
  co_await engine::Wait{1};
  if (!gateBridge || !gateBridge->crossGate || endLevel) co_return;
  co_await engine::WaitUntil{[this] {
    Valdrin::Maps::ILevelHero* hero = CurrentHero(world());
    return hero && hero->LoadDone();
  }};
  co_await engine::NextFrame{};
  // Only one gate brings the hero in: the first to get here clears the flag for the others.
  if (!gateBridge->crossGate) co_return;
  world().Get<GateBridgeRecord>().arrival.Reset();
  Valdrin::Maps::ILevelHero* hero = CurrentHero(world());
  if (!hero) co_return;
  hero->DisableAction();
  CharacterGoOutGate();
}

void Gate::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag(player_tag)) CharacterGoInGate();
}

void Gate::CharacterGoInGate() {
  Valdrin::Maps::ILevelHero* hero = CurrentHero(world());
  engine::GameObject* heroObject = CurrentHeroObject(world());
  // A second contact during the walk in would restart it and post the crossing twice.
  if (!hero || !heroObject || walkingIn_) return;
  walkingIn_ = true;
  if (gateBridge) gateBridge->crossGate = true;
  hero->DisableAction();
  // The marks are where the feet go.
  glm::vec3 in = PointOf(posPlayerIn) - hero->FeetOffset();
  glm::vec3 out = PointOf(posPlayerOut) - hero->FeetOffset();
  hero->PlayAnimation("run", true, in.x < out.x);
  world()
      .Get<engine::Tweens>()
      .Move(heroObject->transform(), in, 0.5f)
      .SetLink(*this)
      .OnComplete([this] {
        walkingIn_ = false;
        if (endLevel) {
          if (auto* host = Valdrin::Maps::CurrentLevelHost(world()))
            host->UpdateState(GameState::win);
        } else {
          Valdrin::Maps::PostLevelEvent(world(), EventID::crossGate, nextSection);
        }
      });
}

void Gate::CharacterGoOutGate() {
  Valdrin::Maps::ILevelHero* hero = CurrentHero(world());
  engine::GameObject* heroObject = CurrentHeroObject(world());
  if (!hero || !heroObject) return;
  if (coll) coll->SetEnabled(false);
  hero->DisableAction();
  if (gateBridge) gateBridge->crossGate = false;
  bool staysOpen = !startLevel && !hideOnOut;
  if (coll && staysOpen) coll->SetEnabled(true);
  glm::vec3 in = PointOf(posPlayerIn) - hero->FeetOffset();
  glm::vec3 out = PointOf(posPlayerOut) - hero->FeetOffset();
  hero->PlayAnimation(landfall ? "fall" : "run", true, in.x > out.x);
  heroObject->transform().SetPosition(in);
  world()
      .Get<engine::Tweens>()
      .Move(heroObject->transform(), out, 2.0f)
      .SetLink(*this)
      .OnComplete([this, staysOpen] {
        if (auto* h = CurrentHero(world())) h->EnableAction();
        if (fxGate && staysOpen) fxGate->SetActive(true);
      });
}

}  // namespace Valdrin::Enviroments
