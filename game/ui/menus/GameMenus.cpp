#include "game/ui/menus/GameMenus.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"
#include "game/ui/menus/PopupSetting.h"

namespace Valdrin::UI {

void RequestState(GameState state) {
  if (GameManager* gm = GameManager::Existing()) gm->UpdateState(state);
}

void CloseAllPopUps() {
  if (GameManager* gm = GameManager::Existing(); gm && gm->uiManager)
    gm->uiManager->ClosePopUp(nullptr);
}

void MenuHome::OnEnable() {
  GameManager* gm = GameManager::Existing();
  if (gm && gm->dataManager && !gm->dataManager->HasShowStory())
    gm->dataManager->HasShowStory(true);
}

void MenuHome::OnClickSetting() {
  if (GameManager* gm = GameManager::Existing(); gm && gm->uiManager)
    gm->uiManager->ShowPopUp<PopupSetting>(nullptr, true);
}

void PopupAct::Init(const std::string& name) {
  if (textName) textName->text = name;
}

}  // namespace Valdrin::UI
