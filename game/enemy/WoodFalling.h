#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/SoundID.h"
#include "game/core/Extentions.h"

namespace engine {
class Rigidbody;
}

namespace Valdrin::Enemy {

// A falling log (dropped by the kraken, or by a log area of a section): it falls under gravity
// and breaks on the first thing its trigger touches, the ground included, hurting the hero when
// that is the hero. One that touches nothing is removed quietly after `lifeTime`. It cannot be hit.
class WoodFalling : public engine::Behaviour {
 public:
  static constexpr std::string_view playerTag = "Player";

  engine::Ref<engine::Rigidbody> body;
  int atk = 25;
  std::string damageText{Tessary::Utilities::Extentions::kDamageTextTemplate};
  float lifeTime = 4;
  Tessary::Audio::SoundID sfxExplosion = Tessary::Audio::SoundID::BulletExplosion;
  // Splinters where it breaks; empty spawns nothing.
  std::string fxBreak;

  void OnDespawn();
  void OnTriggerEnter(engine::Collider& other) override;
  bool Broken() const { return broken_; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // One break per life: the ground and the hero can be touched in the same step.
  bool broken_ = false;
  // A spawner may set atk for one life; the next life starts from the template's.
  int templateAtk_ = 25;
};

}  // namespace Valdrin::Enemy
