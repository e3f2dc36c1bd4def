#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/SoundID.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace Valdrin::Player::Items {

// The freeze bomb item's bomb: thrown from the hand under gravity, it rolls along the ground and
// freezes the first enemy it touches (EnemyBase::OnFreeze: the enemy, boss or not, stops for 3 s),
// or goes off harmlessly after `lifeTime`. Its trigger child (a ColliderSensor on the Enemy layer)
// feels the enemies; its own solid body lands on the ground.
class FreezeBomb : public engine::Behaviour {
 public:
  float force = 18;
  float lifeTime = 2.5f;
  Tessary::Audio::SoundID sfxExplosion = Tessary::Audio::SoundID::BulletExplosion;
  std::string fxExplosion = "fx.freezeBlast";
  std::string fxFreeze = "fx.freeze";

  void InitFreezeBomb(bool isFlip);
  // Something entered the bomb's sensor: an enemy freezes and the bomb ends; anything else is
  // ignored.
  void OnSensor(engine::Collider& other);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void OnDespawn();

  engine::Ref<engine::Rigidbody> body_;
  bool spent_ = false;
};

}  // namespace Valdrin::Player::Items

namespace Valdrin::Player {
using Items::FreezeBomb;
}
