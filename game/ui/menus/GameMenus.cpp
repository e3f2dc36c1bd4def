/*
 * Passes menu requests on to the game and window managers, doing nothing when they are absent, and
 * fills the texts and icon of two popups.
 */
#include "game/ui/menus/GameMenus.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"

namespace Valdrin::UI {

void RequestState(GameState state) {
  if (GameManager* gm = GameManager::Existing()) gm->UpdateState(state);
}

// The null argument names no particular window, which is how the window manager is asked to close
// them all.
void CloseAllPopUps() {
  if (GameManager* gm = GameManager::Existing(); gm && gm->uiManager)
    gm->uiManager->ClosePopUp(nullptr);
}

void PopupAct::Init(const std::string& name) {
  if (textName) textName->text = name;
}

void PopupUnlock::InitializeUnlockPopupValue(const std::string& iconSprite, const std::string& name,
                                             const std::string& text) {
  if (icon) icon->spriteId = iconSprite;
  if (nameText) nameText->text = name;
  if (contentText) contentText->text = text;
}

}  // namespace Valdrin::UI
