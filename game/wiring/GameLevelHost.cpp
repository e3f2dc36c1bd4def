/*
 * Passes a running level's requests on to GameManager and the window manager. Awake puts the host
 * in the World's LevelHostSlot and hooks up the revive offer. The other methods look the managers
 * up at the time of the call and cope with their absence: getters fall back to defaults, and
 * callbacks the level waits for are answered at once.
 */
#include "game/wiring/GameLevelHost.h"

#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/player/HeroDeathFlow.h"
#include "game/ui/menus/GameMenus.h"
#include "game/ui/menus/PopUpSelectBooster.h"
#include "game/ui/menus/PopupRevive.h"
#include "game/ui/menus/PopupTransition.h"
#include "game/ui/menus/PopupTry.h"
#include "game/ui/menus/PopupWarning.h"

namespace Valdrin {

namespace {
// Null without a GameManager as well as without a window manager, so one test covers both for the
// callers.
Tessary::UI::UIManager* Windows() {
  GameManager* gm = GameManager::Existing();
  return gm ? gm->uiManager.Get() : nullptr;
}
}  // namespace

void GameLevelHost::Awake() {
  world().Get<Maps::LevelHostSlot>().Set(this);
  // A dead hero is offered a revive; the popup then revives or loses the level.
  Player::HeroDeathFlow::Of(world()).showRevive = [] {
    // The windows are looked up when the hero dies, not when the hook is set, so the UI may be
    // created after this host.
    if (Tessary::UI::UIManager* ui = Windows()) ui->ShowPopUp<UI::PopupRevive>(nullptr, true);
  };
}

int GameLevelHost::LevelSelected() const {
  GameManager* gm = GameManager::Existing();
  return gm ? gm->LevelSelected : 0;
}

int GameLevelHost::ActSelected() const {
  GameManager* gm = GameManager::Existing();
  return gm ? gm->ActSelected : 0;
}

CharacterType GameLevelHost::CharacterSelected() const {
  // The run's hero hides the saved choice without changing it.
  if (heroForRun) return *heroForRun;
  GameManager* gm = GameManager::Existing();
  return gm ? gm->CharacterSelected : CharacterType::LunaShadow;
}

void GameLevelHost::SetCharacterSelected(CharacterType type) {
  // Replaced only when already set. Left at its old value it would go on hiding the new choice
  // from CharacterSelected.
  if (heroForRun) heroForRun = type;
  if (GameManager* gm = GameManager::Existing()) gm->CharacterSelected = type;
}

void GameLevelHost::UpdateState(GameState state) {
  if (GameManager* gm = GameManager::Existing()) gm->UpdateState(state);
}

void GameLevelHost::ShowTransition(std::function<void()> onDark) {
  Tessary::UI::UIManager* ui = Windows();
  UI::PopupTransition* transition =
      ui ? ui->ShowPopUp<UI::PopupTransition>(nullptr, false) : nullptr;
  // onDark carries the work to do behind the dark screen. With no transition to show it runs
  // straight away, so the level does not stall.
  if (transition) {
    transition->Init(std::move(onDark));
  } else if (onDark) {
    onDark();
  }
}

void GameLevelHost::ShowActPopup(const std::string& actName) {
  world().log().Info("Act title: {}", actName);
  if (Tessary::UI::UIManager* ui = Windows())
    if (auto* popup = ui->ShowPopUp<UI::PopupAct>(nullptr, false)) popup->Init(actName);
}

void GameLevelHost::CloseAllPopups() {
  if (Tessary::UI::UIManager* ui = Windows()) ui->ClosePopUp(nullptr);
}

void GameLevelHost::ShowTryCharacter(CharacterType type,
                                     std::function<void(CharacterType)> answer) {
  Tessary::UI::UIManager* ui = Windows();
  UI::PopupTry* popup = ui ? ui->ShowPopUp<UI::PopupTry>(nullptr, true) : nullptr;
  if (popup) {
    popup->InitPopUpTryCharacter(type, std::move(answer));
  } else if (answer) {
    // None stands for "no trial taken", so the caller gets an answer even when no popup can ask.
    answer(CharacterType::None);
  }
}

void GameLevelHost::ShowSelectBooster() {
  if (Tessary::UI::UIManager* ui = Windows()) ui->ShowPopUp<UI::PopUpSelectBooster>(nullptr, true);
}

void GameLevelHost::ShowWarning(WarningType type) {
  Tessary::UI::UIManager* ui = Windows();
  if (!ui) return;
  // Read before the warning opens, because afterwards the warning itself could count as an open
  // popup. Both conditions are needed: a visible backdrop and a popup it belongs to.
  bool backdropShown = ui->bgPopup && ui->bgPopup->activeSelf() && ui->AnyPopUpOpen();
  if (auto* warning = ui->ShowPopUp<UI::PopupWarning>(nullptr, backdropShown))
    warning->SetImageWarning(type);
}

bool GameLevelHost::LevelEnded() const {
  GameManager* gm = GameManager::Existing();
  // Without a GameManager the level counts as still running.
  return gm && (gm->CurrentGameState == GameState::win || gm->CurrentGameState == GameState::lose);
}

void GameLevelHost::MarkPassLevelBegin() {
  world().Get<engine::Preferences>().SetInt("PassLevelBegin", 1);
}

}  // namespace Valdrin
