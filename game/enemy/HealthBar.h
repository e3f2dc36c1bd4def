#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
class TextRenderer;
}  // namespace engine

namespace Valdrin {

// The world-space bar over the hero and each enemy: the fill slides to the new share of health,
// and an optional label shows the number ("Immortal!" once nothing is left).
class HealthBar : public engine::Behaviour {
 public:
  static constexpr float kFillSeconds = 0.3f;

  engine::Ref<engine::SpriteRenderer> fillImg;
  // Optional number over the bar.
  engine::Ref<engine::TextRenderer> currentHpTxt;

  void UpdateHpBar(int currentHp, int maxHp);

  // What the label reads: the health in decimal, or "Immortal!" at 0 and below.
  static std::string LabelFor(int currentHp);

 protected:
  void OnDisable() override;
};

}  // namespace Valdrin
