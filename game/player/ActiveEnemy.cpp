/*
 * Turns placed markers ahead of the hero into live enemies. ManualUpdate receives the facing, adds
 * up frame time and runs Search at intervals; Search asks Box for the area, gathers the
 * overlapping colliders in the reused found_ and spawns a template at each marker not yet spent.
 * The size of the area comes from Measure, which reads the main camera in Start, or in Search as
 * long as Start has not run.
 */
#include "game/player/ActiveEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "game/core/Extentions.h"
#include "game/data/DataManager.h"
#include "game/level/AbyssController.h"

namespace Valdrin::Player::Controller {

void ActiveEnemy::Start() {
  Measure();
  m_Started = true;
}

void ActiveEnemy::Measure() {
  float half = kFallbackHalfHeight, aspect = kFallbackAspect;
  if (engine::Camera* camera = world().Get<engine::Renderer>().MainCamera()) {
    half = camera->orthographicSize;
    aspect = camera->aspect;
  }
  // As a gun measures its target box: half the view wide, the view's height tall.
  rangeDetectX = half * aspect;
  rangeDetectY = half;
  halfExtents = {rangeDetectX, 2 * rangeDetectY, 1};
}

void ActiveEnemy::ManualUpdate(bool isFlip) {
  timeStep += world().time().DeltaTime();
  if (timeStep < kSearchInterval) return;
  timeStep = 0;
  Search(isFlip);
}

// Halving halfExtents and shifting by half of rangeDetectX puts the near edge on the hero. With
// the fallback view the range is 18 * 16/9 = 32, so facing right the box spans x from 0 to 32 and
// y from 8 below to 28 above.
void ActiveEnemy::Box(bool isFlip, glm::vec3& centre, glm::vec3& half) const {
  float s = isFlip ? -1.0f : 1.0f;
  glm::vec3 at = transform().Position();
  centre = {at.x + rangeDetectX / 2 * s, at.y + 10, 0};
  half = halfExtents / 2.0f;
}

int ActiveEnemy::Search(bool isFlip) {
  if (!m_Started) Measure();
  sign = isFlip ? -1.0f : 1.0f;
  glm::vec3 centre, half;
  Box(isFlip, centre, half);
  world().Get<engine::Physics>().OverlapBox(centre, half, 0, hitLayers,
                                            engine::QueryTriggers::Collide, found_);
  auto* data = world().FindObjectOfType<Tessary::Data::DataManager>();
  int spawned = 0;
  for (engine::Collider* c : found_) {
    auto* marker = c->gameObject().GetComponent<Maps::EnemyPosition>();
    if (!marker || marker->HasSpawnEnemy) continue;
    // Used once per level load, whether or not its enemy could be built.
    marker->HasSpawnEnemy = true;
    std::string id = data ? data->GetEnemyTemplate(marker->enemyType) : std::string();
    if (id.empty()) continue;
    if (world().Get<engine::SpawnService>().Spawn(Tessary::Utilities::Extentions::kSpawnPool, id,
                                                  marker->transform().Position()))
      ++spawned;
  }
  return spawned;
}

}  // namespace Valdrin::Player::Controller
