/*
 * Turns BurstLook values into particle objects for the hero's movement. Register stores three
 * one-shot templates, each a ParticleSystem plus an EffectBurst that plays on enable and then
 * gives the object back to the SpawnService. AddRunDust instead adds a repeating emitter to an
 * existing object, which puffs for as long as that object is active.
 */
#include "game/prefabs/EffectTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Extentions.h"
#include "game/prefabs/HeroTemplates.h"

namespace Valdrin::Prefabs {

namespace {

const BurstLook kJumpDustLook{10, 0.45f, 6, 0.9f, {0, 2}, engine::Color::Rgb(0xC9B79C, 0.85f)};
const BurstLook kDashLook{14, 0.3f, 9, 0.7f, {0, 0}, engine::Color::Rgb(0x9BE7FF, 0.8f)};
const BurstLook kClingLook{6, 0.4f, 3, 0.6f, {0, -4}, engine::Color::Rgb(0x9AA3B5, 0.8f)};
const BurstLook kRunDustLook{3, 0.35f, 3, 0.6f, {0, 3}, engine::Color::Rgb(0xC9B79C, 0.7f)};

}  // namespace

// Runs again on each reuse from the pool, so the burst and its return timer both start afresh.
void EffectBurst::OnEnable() {
  auto* particles = GetComponent<engine::ParticleSystem>();
  if (!particles) return;
  particles->Play();
  engine::GameObject* self = &gameObject();
  // The wait equals the particle lifetime, so the burst has faded when the object goes. Despawn
  // returning false means the pool did not take it, and the object is destroyed instead.
  Tessary::Utilities::Extentions::StartDelayAction(this, particles->lifetime, [this, self] {
    if (!world().Get<engine::SpawnService>().Despawn(self)) world().Destroy(self);
  });
}

// Clearing the timer makes the first puff come on the first Update after enabling, not up to an
// interval later.
void RunDust::OnEnable() {
  untilNext_ = 0;
}

void RunDust::Update() {
  untilNext_ -= world().time().DeltaTime();
  if (untilNext_ > 0) return;
  // The timer is set anew rather than added to, so a long frame gives one puff and not a run of
  // missed ones.
  untilNext_ = interval;
  if (auto* particles = GetComponent<engine::ParticleSystem>()) particles->Play();
}

void AddBurst(engine::GameObject& object, const BurstLook& look, int sortingLayer,
              int orderInLayer) {
  auto* p = object.AddComponent<engine::ParticleSystem>();
  p->burstCount = look.count;
  p->lifetime = look.lifetime;
  p->startSpeed = look.speed;
  p->size = look.size;
  p->gravity = look.gravity;
  p->color = look.color;
  p->sortingLayer = sortingLayer;
  p->orderInLayer = orderInLayer;
}

namespace {
// The hero's dust and trails are drawn just in front of the hero.
void AddHeroBurst(engine::GameObject& object, const BurstLook& look) {
  AddBurst(object, look, HeroTemplates::kSortingLayer, 1);
}
}  // namespace

void EffectTemplates::Register(engine::World& world) {
  auto& templates = world.Get<engine::Templates>();
  auto add = [&](std::string_view id, const BurstLook& look) {
    // The look is captured by value because the builder is kept and run long after this call
    // returns.
    templates.Register(std::string(id), [look](engine::GameObject& root) {
      AddHeroBurst(root, look);
      root.AddComponent<EffectBurst>();
    });
  };
  add(kJumpDust, kJumpDustLook);
  add(kDashTrail, kDashLook);
  add(kWallCling, kClingLook);
}

void EffectTemplates::AddRunDust(engine::GameObject& object) {
  AddHeroBurst(object, kRunDustLook);
  object.AddComponent<RunDust>();
}

}  // namespace Valdrin::Prefabs
