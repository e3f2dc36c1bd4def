#pragma once

#include <unordered_map>

#include "engine/core/Routine.h"
#include "engine/core/System.h"

namespace engine {
class World;
}

namespace Tessary::Utilities {

// Cached wait objects by duration, so routines that wait the same time share one. The caches
// belong to the current World.
class Yielder {
 public:
  // Scaled game time; stands still while the time scale is 0.
  static const engine::Wait& Get(float delay);
  // Real time; runs on while the game is paused.
  static const engine::WaitRealtime& GetRealTime(float delay);

  // The World's two caches.
  class Cache : public engine::Service {
   public:
    explicit Cache(engine::World&) {}
    std::unordered_map<float, engine::Wait> yields;
    std::unordered_map<float, engine::WaitRealtime> realtimeYields;
  };
};

}  // namespace Tessary::Utilities
