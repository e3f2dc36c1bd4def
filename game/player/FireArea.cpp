/*
 * Turns frame time into repeated area damage. Update fills `timeStep` and, at `cooldown`, runs
 * Burn, which first collects distinct targets from the overlapped colliders and only then hits
 * them.
 */
#include "game/player/FireArea.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/IGetHit.h"
#include "game/enemy/EnemyFeedback.h"

namespace Valdrin::Player {

void FireArea::Update() {
  timeStep += world().time().DeltaTime();
  if (timeStep < cooldown) return;
  // The excess is dropped, not carried over: with a cooldown of 0.3, a single frame of 1 s still
  // burns once.
  timeStep = 0;
  Burn();
}

int FireArea::Burn() {
  glm::vec3 at = transform().Position();
  world().Get<engine::Physics>().OverlapBox(at, {width, height, 1}, 0, includeLayers,
                                            engine::QueryTriggers::UseGlobal, found_);
  hit_.clear();
  static const std::string kNoCause;
  for (engine::Collider* c : found_) {
    IGetHit* target = c->gameObject().GetComponent<IGetHit>();
    // An enemy with two colliders in the fire burns once per tick, not twice.
    if (!target || std::find(hit_.begin(), hit_.end(), target) != hit_.end()) continue;
    hit_.push_back(target);
  }
  for (IGetHit* target : hit_) {
    target->GetHit(damage, nullptr, kNoCause);
    // Each number appears at the centre of the area, not at the target.
    Enemy::ShowDamageText(world(), damageText, at, damage);
  }
  return static_cast<int>(hit_.size());
}

}  // namespace Valdrin::Player
