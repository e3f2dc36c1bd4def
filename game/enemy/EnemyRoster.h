#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/System.h"

namespace engine {
class World;
}

namespace Valdrin::Enemy {

// The enemies in the level, from each one's spawn to its despawn, and the families they bring
// along: what an arena turn waits on. Every spawn of an enemy is a new life with its own id (a
// pooled copy comes back as a new life). Young that an enemy brings into the level (a mother's
// brood, a tree's fliers, their young in turn) join the family of the enemy that started the
// line, so a turn that spawned that enemy can ask whether anything of its family is still alive.
// A dying enemy that stays in the scene for a while (a mother releasing her brood) counts until
// it leaves.
class EnemyRoster : public engine::Service {
 public:
  using LifeId = std::uint64_t;

  explicit EnemyRoster(engine::World&) {}

  // Every enemy in the level now.
  int Alive() const { return alive_; }
  // Enemies alive in the family started by the life `root`: that enemy, if still here, and every
  // young of its line. 0 for a life that is over with nothing left behind.
  int AliveInFamily(LifeId root) const;
  // The life that started the line `life` belongs to; `life` itself when it has no elders, 0 when
  // `life` is not alive.
  LifeId FamilyOf(LifeId life) const;

  // An enemy entering the level: a new life that starts its own family.
  LifeId Join();
  // An enemy leaving the level (despawned or destroyed); unknown lives are ignored.
  void Leave(LifeId life);
  // Moves the life `young` into the family of `parent` (nothing when either is not alive).
  void Adopt(LifeId young, LifeId parent);

 private:
  // Live life -> the root of its family.
  std::unordered_map<LifeId, LifeId> familyOf_;
  // Family root -> lives of it still here.
  std::unordered_map<LifeId, int> familyAlive_;
  LifeId lastLife_ = 0;
  int alive_ = 0;
};

}  // namespace Valdrin::Enemy
