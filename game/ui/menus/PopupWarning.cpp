#include "game/ui/menus/PopupWarning.h"

#include "engine/core/GameObject.h"
#include "game/core/Extentions.h"

namespace Valdrin::UI {

void PopupWarning::SetImageWarning(WarningType type) {
  bool boss = type == WarningType::bossWarning;
  if (bossWarningImageObj) bossWarningImageObj->SetActive(boss);
  if (hugeWaveWarningImageObj) hugeWaveWarningImageObj->SetActive(!boss);
}

void PopupWarning::OnEnable() {
  engine::Ref<PopupWarning> self = this;
  Tessary::Utilities::Extentions::StartDelayAction(this, 3.0f, [self] {
    if (self) self->CloseNoticePopup();
  });
}

void PopupWarning::CloseNoticePopup() {
  // Only itself: closing every popup would take away a revive popup opened meanwhile and leave a
  // dead hero with no way on.
  if (gameObject().activeSelf()) Hide(nullptr);
}

}  // namespace Valdrin::UI
