#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/config/GameFlowEnums.h"
#include "game/core/ui/Window.h"

namespace engine {
class Text;
}

// The menus and popups whose screens later work fills in. Each is already the window of its class,
// so every game state can be entered and left: a menu's back button (or Back / Cancel) returns
// home, a popup's close button closes the popups.
namespace Valdrin::UI {

// Requests a state through the GameManager when there is one.
void RequestState(GameState state);
// Closes every popup through the window manager when there is one.
void CloseAllPopUps();

// Menus that go back home.
class HomeBoundMenu : public Tessary::UI::Window {
 public:
  void OnBackButtonClick() { RequestState(GameState::home); }
  bool OnBack() override {
    OnBackButtonClick();
    return true;
  }
};

// Popups that only close.
class ClosablePopup : public Tessary::UI::Window {
 public:
  void OnCloseButtonClick() { CloseAllPopUps(); }
  bool OnBack() override {
    OnCloseButtonClick();
    return true;
  }
};

// The hub: marks the opening story as seen the first time it shows.
class MenuHome : public Tessary::UI::Window {
 public:
  void OnClickStartButton() { RequestState(GameState::campaign); }
  void OnSelectCharacterMenu() { RequestState(GameState::selectCharacter); }
  void OnSelectGunMenu() { RequestState(GameState::selectGun); }
  void OnClickShop() { RequestState(GameState::shop); }
  void OnClickSetting();

 protected:
  void OnEnable() override;
};

class MenuCampaign : public HomeBoundMenu {
 public:
  void OnClickStartButton() { RequestState(GameState::gamePlay); }
};
class MenuSelectCharacter : public HomeBoundMenu {
 public:
  void OnClickStartButton() { RequestState(GameState::gamePlay); }
};
class MenuSelectGun : public HomeBoundMenu {};
class MenuShop : public HomeBoundMenu {};
class SelectCharacter : public HomeBoundMenu {};

class PopUpSelectBooster : public ClosablePopup {};
// The act title card shown on an act's first level.
class PopupAct : public ClosablePopup {
 public:
  engine::Ref<engine::Text> textName;
  void Init(const std::string& name);
};
class PopupUnlock : public ClosablePopup {};

}  // namespace Valdrin::UI
