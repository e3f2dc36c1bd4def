/*
 * Switches on an icon's image at every enable, looking it up on the icon's own object when none
 * was assigned.
 */
#include "game/core/ui/IconAds.h"

#include "engine/ui/Image.h"

namespace Tessary::UI {

void IconAds::Awake() {
  if (!image) image = GetComponent<engine::Image>();
}

void IconAds::OnEnable() {
  if (image) image->SetEnabled(true);
}

}  // namespace Tessary::UI
