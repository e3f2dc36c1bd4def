#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace Valdrin::Enemy {

// The log hazard of a section map: while the hero is inside the fall area, a log (a WoodFalling
// from the pool) drops from `dropPoint` every `interval` seconds, each one announced by dust
// trickling from the drop point and a creak for `tellSeconds` first.
class WoodFallingArea : public engine::Behaviour {
 public:
  std::string logTemplate = "hazard.log";
  // World position the logs drop from.
  glm::vec3 dropPoint{0, 0, 0};
  float interval = 2.5f;
  float tellSeconds = 0.7f;
  // Damage of each log; 0 keeps the template's.
  int atk = 0;
  // Sound book clip of the tell; empty plays nothing.
  std::string sfxTell;
  engine::Ref<engine::ParticleSystem> tellFx;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  bool HeroInside() const { return heroColliders_ > 0; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine Drop();

  int heroColliders_ = 0;
  bool dropping_ = false;
};

}  // namespace Valdrin::Enemy
