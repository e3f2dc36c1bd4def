/*
 * Keeps two maps in step: familyOf_ points each live life at its root, and familyAlive_ counts the
 * lives pointing at each root. A count can outlast the root's own life and is erased at zero.
 */
#include "game/enemy/EnemyRoster.h"

namespace Valdrin::Enemy {

int EnemyRoster::AliveInFamily(LifeId root) const {
  auto it = familyAlive_.find(root);
  return it == familyAlive_.end() ? 0 : it->second;
}

EnemyRoster::LifeId EnemyRoster::FamilyOf(LifeId life) const {
  auto it = familyOf_.find(life);
  return it == familyOf_.end() ? 0 : it->second;
}

EnemyRoster::LifeId EnemyRoster::Join() {
  // Ids start at 1, which leaves 0 free to mean no life.
  LifeId life = ++lastLife_;
  familyOf_[life] = life;
  ++familyAlive_[life];
  ++alive_;
  return life;
}

void EnemyRoster::Leave(LifeId life) {
  auto it = familyOf_.find(life);
  if (it == familyOf_.end()) return;
  auto family = familyAlive_.find(it->second);
  if (family != familyAlive_.end() && --family->second <= 0) familyAlive_.erase(family);
  familyOf_.erase(it);
  --alive_;
}

// When life 2, alone in its family, is adopted by life 1, family 2 drops to zero and is erased
// while family 1 grows by one; alive_ stays the same.
void EnemyRoster::Adopt(LifeId young, LifeId parent) {
  auto y = familyOf_.find(young);
  auto p = familyOf_.find(parent);
  if (y == familyOf_.end() || p == familyOf_.end() || y->second == p->second) return;
  auto before = familyAlive_.find(y->second);
  if (before != familyAlive_.end() && --before->second <= 0) familyAlive_.erase(before);
  y->second = p->second;
  ++familyAlive_[p->second];
}

}  // namespace Valdrin::Enemy
