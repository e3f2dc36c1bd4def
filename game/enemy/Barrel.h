#pragma once

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/SoundID.h"
#include "game/core/Extentions.h"

namespace engine {
class CharacterController;
class SkeletonAnimation;
}  // namespace engine

namespace Valdrin::Enemy {

// A rolling hazard (thrown by the kraken): rolls along the ground one way and bursts on the hero
// or after `lifeTime`. It cannot be hit.
class Barrel : public engine::Behaviour {
 public:
  static constexpr std::string_view playerTag = "Player";

  engine::Ref<engine::CharacterController> controller;
  int atk = 50;
  std::string damageText{Tessary::Utilities::Extentions::kDamageTextTemplate};
  // Horizontal distance rolled per frame.
  float speed = 0.25f;
  float lifeTime = 6;
  Tessary::Audio::SoundID sfxExplosion = Tessary::Audio::SoundID::BulletExplosion;
  std::string fxExplosion;
  std::string fxBreak;
  // True: rolls towards +x (thrown from the left side).
  bool left = true;
  engine::Ref<engine::SkeletonAnimation> dustAnim;
  std::string dustAnimName;
  glm::vec3 velocity{0, 0, 0};

  void OnDespawn();
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool bursting_ = false;
};

}  // namespace Valdrin::Enemy
