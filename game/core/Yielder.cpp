/*
 * Hands out wait objects from caches kept in the current World, creating one per duration on first
 * request.
 */
#include "game/core/Yielder.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace Tessary::Utilities {

namespace {
Yielder::Cache& CurrentCache() {
  engine::World* world = engine::World::Current();
  if (!world) throw std::logic_error("Yielder used without a World");
  return world->Get<Yielder::Cache>();
}
}  // namespace

const engine::Wait& Yielder::Get(float delay) {
  auto& yields = CurrentCache().yields;
  // An existing entry is left untouched, and references to unordered_map elements survive
  // rehashing, so earlier callers' references stay valid as the cache grows.
  return yields.try_emplace(delay, engine::Wait{delay}).first->second;
}

const engine::WaitRealtime& Yielder::GetRealTime(float delay) {
  auto& realtimeYields = CurrentCache().realtimeYields;
  return realtimeYields.try_emplace(delay, engine::WaitRealtime{delay}).first->second;
}

}  // namespace Tessary::Utilities
