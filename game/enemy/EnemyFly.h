#pragma once

#include <string>

#include "engine/physics/PhysicsTypes.h"
#include "game/enemy/EnemyBase.h"

namespace Valdrin::Enemy {

// Hovers, and when the hero comes within `rangeAttack` dives straight at it, strikes everything
// within `radius` of the point it reaches, then flies off to a random spot above the hero and
// rests `coolDown` seconds before deciding again. Hits only flash it: a dive is never cut short.
class EnemyFly : public EnemyBase {
 public:
  // A dive is never shorter than this, however close the hero: its slow start is the warning.
  static constexpr float kMinDiveSeconds = 0.6f;
  // Dives run at this many times the move speed.
  static constexpr float kDiveSpeedFactor = 5;
  // A retreat ends up to this high above the hero.
  static constexpr float kRetreatHeight = 20;

  float radius = 10;
  float radiusRunAway = 10;
  engine::LayerMask layerHit = engine::kAllLayers;
  float rangeAttack = 40;
  // Pool template shown where a dive will land while it comes; empty for none.
  std::string fxDiveMark;

  void Appear() override;
  void HandleAction() override;
  void HandelOnGetHit() override;
  void Die() override;
  void Attack();
  void OnDaming();
  void RunAway();
  bool Diving() const { return diving_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // It keeps its eyes on the hero, hovering, diving or flying off.
  void Update() override;
  // The end of the entrance: idle, then the first decision.
  void StartHovering();
  // The dive is over (struck, killed or despawned): its mark goes.
  void EndDive();

 private:
  void FaceHero();
  bool diving_ = false;
  engine::Ref<engine::GameObject> diveMark_;
};

}  // namespace Valdrin::Enemy
