#pragma once

#include <string>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace Tessary::AnimationUtilities {

// Tints, whitens or fades a skeleton through its renderer's colour overrides. The overrides are
// one shared set, so changes add up (white and faded at once) and ResetColor removes them all.
class ChangeColorMaterial : public engine::Behaviour {
 public:
  engine::Color targetColor = engine::Color::White();
  std::string blackPropertyName = "_Black";
  std::string colorPropertyName = "_Color";

  void ChangeColor();
  void ChangeColor(engine::Color color);
  void ChangeOpacity(float value);
  // The dark tint at white shows the whole skeleton white (the hit flash).
  void ChangeColorToWhite();
  void ResetColor();

  const engine::ColorOverrides& Overrides() const { return overrides_; }

 protected:
  void Awake() override;

 private:
  void Apply();

  engine::Ref<engine::SkeletonAnimation> renderer_;
  engine::ColorOverrides overrides_;
};

}  // namespace Tessary::AnimationUtilities
