#pragma once

#include "engine/core/System.h"

namespace engine {
class World;
}

namespace Valdrin::Player {

// The booster strengths that projectiles, guns and enemies read while they fight. The booster
// manager writes them on each claim and clears them when it goes with its level, so a run without
// claims keeps 0: explosive shots deal nothing extra, and every shot flies alone and straight.
class BoosterValues : public engine::Service {
 public:
  explicit BoosterValues(engine::World&) {}

  // The fraction of a projectile's damage that its explosive-shots blast deals.
  float explosiveShotValue = 0;
  float GetExplosiveShotValue() const { return explosiveShotValue; }
  // How much a freeze-rounds hit slows an enemy (0..1 of its speed).
  float freezeValue = 0;
  float GetFreezeValue() const { return freezeValue; }
  // The shot patterns, as counts for every shot of the hero's gun: extra bullets beside the
  // aimed one, bullets flying off at an angle, bounces from an enemy to the next, bounces off
  // walls.
  int multishot = 0;
  int diagonal = 0;
  int ricochet = 0;
  int bouncyWall = 0;

  void Clear() {
    explosiveShotValue = freezeValue = 0;
    multishot = diagonal = ricochet = bouncyWall = 0;
  }

  static BoosterValues& Of(engine::World& world);
};

}  // namespace Valdrin::Player
