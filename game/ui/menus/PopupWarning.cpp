#include "game/ui/menus/PopupWarning.h"

#include "engine/core/GameObject.h"
#include "game/core/Extentions.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"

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

// Only itself: closing every popup would take the revive offer from a hero who died meanwhile
// and leave the level stuck.
void PopupWarning::CloseNoticePopup() {
  if (auto* gm = GameManager::Existing(); gm && gm->uiManager) gm->uiManager->ClosePopUp(*this);
}

}  // namespace Valdrin::UI
