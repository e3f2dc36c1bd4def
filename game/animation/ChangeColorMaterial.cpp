/*
 * Each change writes one entry into the shared override set and then hands the whole set to the
 * renderer, which is looked up again as long as none has been found.
 */
#include "game/animation/ChangeColorMaterial.h"

#include "engine/core/GameObject.h"

namespace Tessary::AnimationUtilities {

void ChangeColorMaterial::Awake() { renderer_ = GetComponent<engine::SkeletonAnimation>(); }

void ChangeColorMaterial::Apply() {
  if (!renderer_) renderer_ = GetComponent<engine::SkeletonAnimation>();
  if (renderer_) renderer_->SetColorOverrides(overrides_);
}

void ChangeColorMaterial::ChangeColor() { ChangeColor(targetColor); }

void ChangeColorMaterial::ChangeColor(engine::Color color) {
  overrides_.SetColor(colorPropertyName, color);
  Apply();
}

void ChangeColorMaterial::ChangeOpacity(float value) {
  // Replaces any tint held under the same property: a value of 0.5 leaves {1, 1, 1, 0.5}.
  overrides_.SetColor(colorPropertyName, {1, 1, 1, value});
  Apply();
}

void ChangeColorMaterial::ChangeColorToWhite() {
  overrides_.SetColor(blackPropertyName, flashColor);
  Apply();
}

void ChangeColorMaterial::ResetColor() {
  overrides_.Clear();
  Apply();
}

}  // namespace Tessary::AnimationUtilities
