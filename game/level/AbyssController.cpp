/*
 * Gives a child sensor a callback that posts a level event with a revive point for each collider
 * the sensor reports.
 */
#include "game/level/AbyssController.h"

#include <any>

#include "engine/core/World.h"
#include "game/level/LevelEvents.h"

namespace Valdrin::Maps {

void AbyssController::Awake() { sensor = GetComponentInChildren<ColliderSensor>(true); }

void AbyssController::Start() {
  if (sensor) sensor->Init([this](engine::Collider& other) { OnFall(other); });
}

void AbyssController::OnFall(engine::Collider& /*other*/) {
  // Without a revive point set, the pit's own position is sent.
  glm::vec3 revive = playerRivivePosition ? playerRivivePosition->transform().Position() : transform().Position();
  PostLevelEvent(world(), EventID::fallInAbyss, revive);
}

}  // namespace Valdrin::Maps
