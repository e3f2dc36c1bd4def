#include "game/core/ui/HUD.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

namespace Tessary::UI {

void HUD::OnEnable() {
  if (bossHp) bossHp->SetActive(false);
}

void HUD::UpdateHpBar(int currentHp, int maxHp) {
  if (bossHp) bossHp->SetActive(true);
  // A boss without health points would divide by zero: show an empty bar.
  float fraction = maxHp > 0 ? static_cast<float>(currentHp) / static_cast<float>(maxHp) : 0.0f;
  if (slide) slide->SetValue(fraction);
}

}  // namespace Tessary::UI
