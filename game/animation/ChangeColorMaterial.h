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
  // The dark tint of the hit flash. White shows the whole skeleton white; a grey only lightens it,
  // for a big skeleton hit many times a second whose parts must stay readable.
  engine::Color flashColor = engine::Color::White();

  void ChangeColor();
  void ChangeColor(engine::Color color);
  void ChangeOpacity(float value);
  // The hit flash: the dark tint at flashColor.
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
