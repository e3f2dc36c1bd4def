#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/enemy/EnemyFly.h"

namespace Valdrin::Enemy {

// A flier that, when it dies, releases her brood: one young from each of her spawn points, half
// a second apart. She vanishes at once but stays in the level (counted in the roster, so her
// turn waits) until the last of them is out, and her young belong to her family.
class EnemyFlyMother : public EnemyFly {
 public:
  static constexpr float kBroodInterval = 0.5f;

  std::string enemyFlyChildTemplate;
  // Where the young appear: children of the mother, read where she died.
  std::vector<engine::Ref<engine::GameObject>> posSpwans;
  // Clip of the sound book played as each young comes out; empty for none.
  std::string sfxBrood;

  void Appear() override;
  void Die() override;
  // Dead, with young still to come out.
  bool Brooding() const { return brooding_; }

 protected:
  void OnEnable() override;

 private:
  engine::Routine Brood(std::vector<glm::vec3> points);
  bool brooding_ = false;
};

}  // namespace Valdrin::Enemy
