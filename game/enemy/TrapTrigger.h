#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace Valdrin::Enemy {

// A trap area of a map (spikes): the hero is hurt by `damage` each time it steps in, never while
// it stays. The trap flashes its spikes up and plays `sfxHit` when it bites.
class TrapTrigger : public engine::Behaviour {
 public:
  static constexpr const char* kPlayerTag = "Player";

  int damage = 1;
  // Clip of the sound book; empty for none.
  std::string sfxHit;
  // The spikes' picture, punched when the trap bites; none for a bare area.
  engine::Ref<engine::GameObject> spikes;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Valdrin::Enemy
