#include "game/level/Elevator.h"

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace Valdrin::Enviroments {

void Elevator::Awake() {
  if (!rb) rb = GetComponent<engine::Rigidbody>();
}

void Elevator::RunElevator() { MoveBodyTo(posStart, &Elevator::GoToEnd); }

void Elevator::GoToEnd() { MoveBodyTo(posEnd, &Elevator::RunElevator); }

void Elevator::MoveBodyTo(const engine::Ref<engine::GameObject>& point, void (Elevator::*then)()) {
  // Without a body, points or a positive speed the elevator cannot run (and would divide by 0).
  if (!rb || !point || speed <= 0) return;
  // A body move lands on the next physics step, so the last leg's end is where the body is.
  glm::vec3 from = legEnd_ ? *legEnd_ : rb->position();
  glm::vec3 to = point->transform().Position();
  legEnd_ = to;
  moveTime = glm::distance(from, to) / speed;
  engine::Ref<engine::Rigidbody> body = rb;
  world()
      .Get<engine::Tweens>()
      .Value(rb.Get(), 0, 1, moveTime,
             [body, from, to](float t) {
               if (body) body->MovePosition(from + (to - from) * t);
             })
      .SetLink(*this)
      .OnComplete([this, then] { (this->*then)(); });
}

void Elevator::OnDestroy() {
  if (rb) world().Get<engine::Tweens>().Kill(*rb);
}

}  // namespace Valdrin::Enviroments
