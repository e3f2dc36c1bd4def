#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Valdrin {

// Returns a spawned effect to its pool `lifeTime` scaled seconds after it was taken; a copy
// despawned sooner cancels the return with its deactivation.
class AutoDisableObject : public engine::Behaviour {
 public:
  std::string pool_name = "SpawnObj";
  float lifeTime = 1;

 protected:
  void OnEnable() override;
};

// A sprite that swells and fades over its lifetime: the flash of a hit or a blast.
class FlashSprite : public engine::Behaviour {
 public:
  float lifeTime = 0.25f;
  float startScale = 0.6f;
  float endScale = 1.3f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float age_ = 0;
};

}  // namespace Valdrin
