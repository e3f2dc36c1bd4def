#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/enemy/EnemyBase.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace Valdrin {
class ColliderSensor;
}

namespace Valdrin::Enemy {

// Patrols left and right, turns at walls and towards the hero it sees, and strikes when it
// touches the hero: the blow lands at the attack animation's `eventName`, then it rests
// `coolDown` seconds. Hits flash and push it but never cut an attack short.
class EnemyMelee : public EnemyBase {
 public:
  static constexpr std::string_view playerTag = "Player";

  std::string damageText;
  engine::Ref<ColliderSensor> leftSenser;
  engine::Ref<ColliderSensor> rightSenser;
  engine::Ref<ColliderSensor> senserDetect;
  engine::Ref<ColliderSensor> senserCollision;
  std::string eventName = "Ondaming";
  float radius = 10;
  // Where the blow is centred, from the enemy's origin (its feet).
  glm::vec2 blowCenter{0, 2};
  engine::LayerMask layerHit = engine::kAllLayers;
  engine::Ref<engine::Rigidbody> rb;
  glm::vec3 velocity{0, 0, 0};
  bool moving = false;
  bool attacking = false;

  void Appear() override;
  void HandleAction() override;
  void KnockBack() override;
  void HandelOnGetHit() override;

  virtual void OnTriggerPlayer(engine::Collider& other);
  virtual void OnCollisionStayPlayer(engine::Collider& collider);
  virtual void OnAnimationTrigger(const std::string& name);
  virtual void OnDaming();
  virtual void OnDetectPlayer(engine::Collider& collider);
  virtual void Attack();
  void OnColisionWall(engine::Collider& other);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void Rest();
  // The hero can be noticed and struck: it exists, is alive and not cloaked.
  static bool HeroTargetable();

  bool resting_ = false;
};

}  // namespace Valdrin::Enemy
