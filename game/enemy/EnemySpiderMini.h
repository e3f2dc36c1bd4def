#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/core/Extentions.h"
#include "game/enemy/EnemyBase.h"

namespace engine {
class CharacterController;
class Collider;
}  // namespace engine

namespace Valdrin {
class ColliderSensor;
}

namespace Valdrin::Enemy {

// A small spider that runs straight on after its entrance and blows up on the first hittable
// thing its fuse touches, or by itself kFuseSeconds after it was spawned.
class EnemySpiderMini : public EnemyBase {
 public:
  static constexpr float kFuseSeconds = 15;
  // Its fall: the world's gravity times this.
  static constexpr float kGravityFactor = 6.6f;

  std::string fxExplosionHit;
  std::string damageText{Tessary::Utilities::Extentions::kDamageTextTemplate};
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<ColliderSensor> sensor;
  glm::vec3 velocity{0, 0, 0};
  bool ready = false;

  void Appear() override;
  void HandleAction() override;
  void Die() override;
  void HandelOnGetHit() override;
  void OnSenserTriggerEnter(engine::Collider& other);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace Valdrin::Enemy
