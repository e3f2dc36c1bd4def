/*
 * Fills a message popup and closes it again. The button, Back and the delay started on enable all
 * lead to BackBtn, which closes the popups and then runs the stored action.
 */
#include "game/core/ui/PopUpNotice.h"

#include "engine/ui/Text.h"
#include "game/core/Extentions.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"

namespace Tessary::UI {

void PopUpNotice::InitContentNotice(std::string text) {
  if (content) content->text = std::move(text);
  // Drops an action left by an earlier notice, which would otherwise run when this one closes.
  onClose = nullptr;
}

void PopUpNotice::InitNoAdsNotice(std::function<void()> onCloseAction) {
  if (content) content->text = std::string(kNoAdsText);
  onClose = std::move(onCloseAction);
}

void PopUpNotice::OnEnable() {
  engine::Ref<PopUpNotice> self = this;
  Utilities::Extentions::StartDelayAction(this, 5.0f, [self] {
    if (self) self->BackBtn();
  });
}

void PopUpNotice::BackBtn() {
  // Taken first: closing may hand the notice a new action before this one runs.
  auto action = std::move(onClose);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  onClose = nullptr;
  if (auto* gm = Valdrin::GameManager::Existing(); gm && gm->uiManager)
    gm->uiManager->ClosePopUp(nullptr);
  if (action) action();
}

}  // namespace Tessary::UI
