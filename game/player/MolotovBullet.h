#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace Valdrin {

// The molotov item's fire bottle: thrown in an arc under gravity, it breaks on the first thing it
// touches (ground or an enemy, on the PlayerThrown layer) and leaves `fireTemplate` where it broke.
class MolotovBullet : public engine::Behaviour {
 public:
  std::string fireTemplate = "fx.molotovFire";
  // The throw's impulse, up and toward the facing side.
  float force = 30;

  void InitMolotov(bool isFlip);
  bool Thrown() const { return thrown_; }

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Awake() override;
  void OnDisable() override { thrown_ = false; }

 private:
  engine::Ref<engine::Rigidbody> body_;
  bool thrown_ = false;
};

}  // namespace Valdrin
