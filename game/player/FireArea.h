#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Collider;
}

namespace Valdrin {
class IGetHit;
}

namespace Valdrin::Player {

// A burning area (Luna Shadow's head fire, the molotov's flames): every `cooldown` seconds each
// target with a hit interface in the box of half sizes (width, height) centred on it, on
// `includeLayers`, takes `damage` and shows a floating number.
class FireArea : public engine::Behaviour {
 public:
  int damage = 10;
  std::string damageText = "DamageText";
  float cooldown = 0.3f;
  engine::LayerMask includeLayers = engine::kAllLayers;
  float width = 9;
  float height = 4;
  float timeStep = 0;

  // One burn of the area now; returns how many targets it hit.
  int Burn();

 protected:
  void OnEnable() override { timeStep = 0; }
  void Update() override;

 private:
  std::vector<engine::Collider*> found_;
  std::vector<IGetHit*> hit_;
};

}  // namespace Valdrin::Player
