/*
 * Reads the hero through the world's slot, so a missing slot and a destroyed hero both come back
 * as null, which callers must check.
 */
#include "game/level/LevelHero.h"

#include "engine/core/World.h"

namespace Valdrin::Maps {

engine::GameObject* LevelHeroSlot::Object() const {
  engine::Behaviour* b = behaviour_.Get();
  return b ? &b->gameObject() : nullptr;
}

ILevelHero* CurrentHero(engine::World& world) {
  auto* slot = world.TryGet<LevelHeroSlot>();
  return slot ? slot->Get() : nullptr;
}

engine::GameObject* CurrentHeroObject(engine::World& world) {
  auto* slot = world.TryGet<LevelHeroSlot>();
  return slot ? slot->Object() : nullptr;
}

}  // namespace Valdrin::Maps
