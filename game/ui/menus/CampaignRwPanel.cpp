/*
 * Slides a panel in and, when a display time is set, slides it out again and deactivates it.
 */
#include "game/ui/menus/CampaignRwPanel.h"

#include "engine/core/GameObject.h"

namespace Valdrin::UI {

void CampaignRwPanel::GoIn() {
  gameObject().SetActive(true);
  if (inOutUIAnimation) inOutUIAnimation->WindowIn(nullptr);
  if (showSeconds <= 0) return;
  // A repeated call restarts the wait: with 3 seconds, calls at 0 and 2 start the exit at 5.
  StopRoutine(hiding_);
  hiding_ = StartRoutine(HideLater());
}

engine::Routine CampaignRwPanel::HideLater() {
  co_await engine::WaitRealtime{showSeconds};
  if (!inOutUIAnimation) {
    gameObject().SetActive(false);
    co_return;
  }
  engine::Ref<engine::GameObject> panel = &gameObject();
  inOutUIAnimation->WindowOut([panel] {
    if (panel) panel->SetActive(false);
  });
}

}  // namespace Valdrin::UI
