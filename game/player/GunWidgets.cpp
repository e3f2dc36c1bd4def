/*
 * Writes the gun's state into HUD elements, skipping any that are not set. The reload trigger
 * shows or hides the indicator, and progress calls then fill it.
 */
#include "game/player/GunWidgets.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Valdrin::Guns {

void GunWidgets::ShowMagazine(int bullets, int magazine) {
  if (bulletAmountTxt) bulletAmountTxt->text = std::to_string(bullets);
  // 6 rounds of 30 fill 0.2; a magazine of zero or less shows empty without dividing.
  if (reloadBulletImage)
    reloadBulletImage->fillAmount =
        magazine > 0
            ? std::clamp(static_cast<float>(bullets) / static_cast<float>(magazine), 0.0f, 1.0f)
            : 0;
}

void GunWidgets::ShowIcon(const std::string& spriteId) {
  if (iconGun) iconGun->spriteId = spriteId;
}

void GunWidgets::SetTrigger(std::string_view trigger) {
  if (!reloadIndicator) return;
  if (trigger == "ReloadBullet") {
    reloadIndicator->SetActive(true);
    // Clears the fill left by the previous reload. Unknown triggers change nothing.
    ShowReloadProgress(0);
  } else if (trigger == "ReloadEnd") {
    reloadIndicator->SetActive(false);
  }
}

void GunWidgets::ShowReloadProgress(float fraction) {
  if (reloadProgress) reloadProgress->fillAmount = std::clamp(fraction, 0.0f, 1.0f);
}

bool GunWidgets::ReloadShown() const {
  return reloadIndicator && reloadIndicator->activeSelf();
}

}  // namespace Valdrin::Guns
