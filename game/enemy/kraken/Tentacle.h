#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/config/SoundID.h"
#include "game/core/Extentions.h"

namespace engine {
class CameraImpulseSource;
class SkeletonAnimation;
}  // namespace engine

namespace Tessary::AnimationUtilities {
class AnimationSkeletonEvent;
}

namespace Valdrin::Enemy {

// One tentacle of the kraken: activated by the kraken's tentacle attack, it bursts out of the
// ground (its animation starts with the bubbling tell), slams down at the animation's
// "ondamming" event and switches itself off when its animation ends.
class Tentacle : public engine::Behaviour {
 public:
  engine::LayerMask includeLayers = engine::kAllLayers;
  float radius = 10;
  int atk = 100;
  std::string damageText{Tessary::Utilities::Extentions::kDamageTextTemplate};
  engine::Ref<engine::SkeletonAnimation> tentacleAnim;
  engine::Ref<engine::SkeletonAnimation> hitAnim;
  std::string attackName = "attack";
  std::string hitName = "hit";
  Tessary::Audio::SoundID attackSfx = Tessary::Audio::SoundID::Explosion1;
  // Sound book clip of the tell, as the tentacle starts to rise; empty plays nothing.
  std::string sfxWindUp;
  engine::Ref<engine::CameraImpulseSource> impulseSource;
  engine::Ref<Tessary::AnimationUtilities::AnimationSkeletonEvent> animationEvent;
  std::string animationEventName = "ondamming";

  void OnAnimationTrigger(const std::string& name);
  void OnDamaging();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Valdrin::Enemy
