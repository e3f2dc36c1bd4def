#pragma once

#include <map>

#include "engine/core/System.h"
#include "game/config/MotionEnums.h"

namespace engine {
class World;
}

namespace Valdrin::Enemy {

// Enemies the hero's hits brought down in this run, by kind (the run report shows them).
class EnemyKills : public engine::Service {
 public:
  explicit EnemyKills(engine::World&) {}

  void Count(EnemyType type) { ++byKind_[type]; }
  int Of(EnemyType type) const {
    auto it = byKind_.find(type);
    return it == byKind_.end() ? 0 : it->second;
  }
  int Total() const {
    int n = 0;
    for (auto& [type, count] : byKind_) n += count;
    return n;
  }
  const std::map<EnemyType, int>& ByKind() const { return byKind_; }

 private:
  std::map<EnemyType, int> byKind_;
};

}  // namespace Valdrin::Enemy
