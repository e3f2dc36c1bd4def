#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Renderer.h"

namespace engine {
class Collider;
}

namespace Valdrin::Player::Controller {

// The laser of Nova's drone: a beam drawn from its object to the target, an impact glow at the
// target, and a hit of `damage` every `stepAttack` seconds.
class LaserSkill : public engine::Drawable {
 public:
  engine::Ref<engine::GameObject> vfxHit;
  float stepAttack = 0.25f;
  std::string damageText = "DamageText";
  float timeStep = 0;
  float width = 0.35f;
  engine::Color color = engine::Color::Rgb(0x9BE7FF);
  engine::Color core = engine::Color::Rgb(0xF4F4F8);

  // Points the beam at the target and hits it each step.
  void ManualUpdate(engine::GameObject& target, int damage);
  // Hides the impact and folds the beam onto the laser's own position.
  void OffLase();
  void Draw(engine::DrawList& list) override;

 protected:
  void EngineEnable() override;

 private:
  glm::vec3 from_{0, 0, 0};
  glm::vec3 to_{0, 0, 0};
};

// Nova's drone: hovers beside her and lasers the nearest enemy within `rangeAttack`, searching
// every 0.1 s when it has none. The barrel (`aimPart`) turns toward what it aims at.
class DroneSkill : public engine::Behaviour {
 public:
  static constexpr float kSearchStep = 0.1f;

  int damage = 0;
  float rangeAttack = 30;
  engine::Ref<LaserSkill> laserSkill;
  engine::Ref<engine::GameObject> aimPart;
  engine::LayerMask hitLayers = engine::kAllLayers;
  float timeStep = 0;
  engine::Ref<engine::GameObject> target;

  void InitSkin(float value) { damage = static_cast<int>(value); }
  // Keeps the target while it is active and in range.
  bool HasTarget() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Search();
  void AimAt(glm::vec3 point);

  std::vector<engine::Collider*> found_;
};

}  // namespace Valdrin::Player::Controller
