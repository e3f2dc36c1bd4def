#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace Valdrin {

// On a trigger collider: relays who enters, stays in and leaves it to the owner (an abyss, an
// arena, an enemy's attack range), for colliders on `includeLayers` only.
class ColliderSensor : public engine::Behaviour {
 public:
  using Callback = std::function<void(engine::Collider&)>;

  engine::LayerMask includeLayers = engine::kAllLayers;
  engine::Ref<engine::Collider> coll;

  // Replaces all three callbacks; an empty one leaves that contact unrelayed.
  void Init(Callback trigged, Callback exited = {}, Callback stay = {});

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Awake() override;

 private:
  bool Accepts(const engine::Collider& other) const;

  Callback trigged_;
  Callback exited_;
  Callback stayed_;
};

}  // namespace Valdrin
