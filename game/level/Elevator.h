#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace Valdrin::Enviroments {

// A platform that travels to `posStart`, then shuttles between `posEnd` and `posStart` for ever,
// at `speed` units per second on each leg.
class Elevator : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> posStart;
  engine::Ref<engine::GameObject> posEnd;
  float speed = 4;
  engine::Ref<engine::Rigidbody> rb;
  float moveTime = 0;

  void RunElevator();

 protected:
  void Awake() override;
  void Start() override { RunElevator(); }
  void OnDestroy() override;

 private:
  void MoveBodyTo(const engine::Ref<engine::GameObject>& point, void (Elevator::*then)());
  void GoToEnd();

  std::optional<glm::vec3> legEnd_;
};

}  // namespace Valdrin::Enviroments
