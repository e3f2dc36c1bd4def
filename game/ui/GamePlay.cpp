#include "game/ui/GamePlay.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/NavigationControls.h"
#include "game/core/Controls.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/ui/menus/PopupPause.h"

namespace Valdrin::UI {

void GamePlay::OnEnable() {
  currentQuestValue = 0;
  if (GameManager* gm = GameManager::Existing()) gm->CurrentLevelStarCount = 0;
}

void GamePlay::OnSettingButtonClick() {
  GameManager* gm = GameManager::Existing();
  if (!gm || !gm->uiManager) return;
  if (auto* pause = gm->uiManager->ShowPopUp<PopupPause>(nullptr, true))
    pause->InitQuestValue(gm->CurrentLevelStarCount, currentQuestValue);
  world().time().timeScale = 0;
}

bool GamePlay::OnBack() {
  OnSettingButtonClick();
  return true;
}

void GamePlay::Update() {
  auto* input = world().TryGet<engine::Input>();
  if (!input || !input->GetButtonDown(Controls::kPause)) return;
  // Keys bound to both Pause and Back reach OnBack through the window manager already.
  if (input->GetButtonDown(Controls::kBack) ||
      input->GetButtonDown(engine::NavigationControls::kCancel))
    return;
  GameManager* gm = GameManager::Existing();
  if (gm && gm->uiManager && !gm->uiManager->AnyPopUpOpen()) OnSettingButtonClick();
}

}  // namespace Valdrin::UI
