#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace Tessary::AnimationUtilities {
class SkeletonAnimationHandle;
}

namespace Valdrin::Enemy {

// A spider nest of the spider boss. OnActive throws the egg (`kenBullet`) from the boss to the
// nest; where it lands the nest grows and, after a second, hatches `enemyAmount` small spiders
// one to two seconds apart, then shrinks away.
class KenNhen : public engine::Behaviour {
 public:
  static constexpr float kFlightSeconds = 0.5f;
  static constexpr float kHatchDelay = 1.0f;
  static constexpr float kMinSpawnGap = 1.0f;
  static constexpr float kMaxSpawnGap = 2.0f;

  std::string anim = "animation";
  int enemyAmount = 5;
  engine::Ref<engine::GameObject> posSpawnEnemy;
  std::string spideMiniTemplate;
  engine::Ref<engine::GameObject> kenBullet;

  void OnActive(glm::vec3 posStart);
  // A brood is still coming out.
  bool Hatching() const { return hatching_ > 0; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Land();
  engine::Routine Hatch();
  void ShowNest(bool shown);

  engine::Ref<Tessary::AnimationUtilities::SkeletonAnimationHandle> animationHandle_;
  // Broods under way: a nest used again before its last brood is out stays until both are.
  int hatching_ = 0;
};

}  // namespace Valdrin::Enemy
