/*
 * Shows health as a sliding fill and an optional number; the label changes at once, while the fill
 * is tweened to its new share.
 */
#include "game/enemy/HealthBar.h"

#include <string>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

namespace Valdrin {

std::string HealthBar::LabelFor(int currentHp) {
  return currentHp > 0 ? std::to_string(currentHp) : std::string("Immortal!");
}

void HealthBar::UpdateHpBar(int currentHp, int maxHp) {
  if (currentHpTxt) currentHpTxt->text = LabelFor(currentHp);
  if (!fillImg) return;
  auto& tweens = world().Get<engine::Tweens>();
  // Ends a slide still under way, so two tweens never write the fill together; the new one
  // continues from where the fill stands.
  tweens.Kill(*this);
  // The cast avoids integer division: 30 of 120 gives 0.25, not 0. A maximum of 0 or less empties
  // the bar.
  float share = maxHp > 0 ? static_cast<float>(currentHp) / static_cast<float>(maxHp) : 0.0f;
  engine::Ref<engine::SpriteRenderer> fill = fillImg;
  tweens.Value(this, fill->fillAmount, share, kFillSeconds, [fill](float v) {
    if (fill) fill->fillAmount = v;
  });
}

void HealthBar::OnDisable() {
  world().Get<engine::Tweens>().Kill(*this);
}

}  // namespace Valdrin
