#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/config/SoundID.h"
#include "game/core/Extentions.h"

namespace engine {
class CameraImpulseSource;
}

namespace Tessary::AnimationUtilities {
class AnimationSkeletonEvent;
class SkeletonAnimationHandle;
}  // namespace Tessary::AnimationUtilities

namespace Valdrin::Enemy {

// One giant leg of the spider boss's leg attack. Showing the leg plays its stab: a marker glows
// on the ground where it will land, then the leg comes down, and at the strike frame (the
// animation's event relayed as kStrikeEvent) everything hittable within `radius` is hurt.
class LegBoss : public engine::Behaviour {
 public:
  static constexpr std::string_view kStrikeEvent = "OnDamaging";

  engine::LayerMask includeLayers = engine::kAllLayers;
  float radius = 10;
  int atk = 100;
  std::string damageText{Tessary::Utilities::Extentions::kDamageTextTemplate};
  Tessary::Audio::SoundID attackSfx = Tessary::Audio::SoundID::Explosion1;
  // Clip of the sound book played as the leg shows, before it stabs; empty for none.
  std::string sfxTell;
  engine::Ref<engine::CameraImpulseSource> impulseSource;
  // The leg's own skeleton, found among its children: `stab` plays each time the leg is shown.
  std::string stab = "stab";
  engine::Ref<Tessary::AnimationUtilities::SkeletonAnimationHandle> animationHandle;
  engine::Ref<Tessary::AnimationUtilities::AnimationSkeletonEvent> animationEvent;

  void OnDamaging();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAnimationTrigger(const std::string& name);
};

}  // namespace Valdrin::Enemy
