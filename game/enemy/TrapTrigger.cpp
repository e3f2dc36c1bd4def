/*
 * Hurts a player-tagged object on entry, counts the bite in the run report, then plays the sound
 * and punches the spikes.
 */
#include "game/enemy/TrapTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/core/IGetHit.h"
#include "game/core/RunReport.h"
#include "game/enemy/EnemyFeedback.h"

namespace Valdrin::Enemy {

void TrapTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(kPlayerTag)) return;
  IGetHit* target = other.gameObject().GetComponent<IGetHit>();
  // A player-tagged collider without IGetHit on its own object causes no bite: no count, no sound,
  // no punch.
  if (!target) return;
  target->GetHit(damage, nullptr, "");
  ReportOf(world()).Add("trapHits");
  PlayEnemySound(world(), sfxHit);
  if (spikes) {
    auto& tweens = world().Get<engine::Tweens>();
    // Ends the previous punch first, so quick re-entries do not stack their scaling.
    tweens.Kill(*spikes, true);
    tweens.PunchScale(spikes->transform(), {0, 0.6f, 0}, 0.3f).SetLink(*this);
  }
}

}  // namespace Valdrin::Enemy
