#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/config/GameFlowEnums.h"
#include "game/core/ui/Window.h"
#include "game/ui/menus/MenuCampaign.h"
#include "game/ui/menus/MenuHome.h"
#include "game/ui/menus/MenuSelectCharacter.h"
#include "game/ui/menus/MenuSelectGun.h"
#include "game/ui/menus/MenuShop.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The menus and popups whose screens later work fills in. Each is already the window of its class,
// so every game state can be entered and left: a menu's back button (or Back / Cancel) returns
// home, a popup's close button closes the popups.
namespace Valdrin::UI {

// Requests a state through the GameManager when there is one.
void RequestState(GameState state);
// Closes every popup through the window manager when there is one.
void CloseAllPopUps();

// Popups that only close.
class ClosablePopup : public Tessary::UI::Window {
 public:
  void OnCloseButtonClick() { CloseAllPopUps(); }
  bool OnBack() override {
    OnCloseButtonClick();
    return true;
  }
};

// The act title card shown on an act's first level.
class PopupAct : public ClosablePopup {
 public:
  engine::Ref<engine::Text> textName;
  void Init(const std::string& name);
};
// Announces a gun or hero just unlocked: its icon, its name and a line of text.
class PopupUnlock : public ClosablePopup {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> contentText;
  void InitializeUnlockPopupValue(const std::string& iconSprite, const std::string& name,
                                  const std::string& text);
};

}  // namespace Valdrin::UI
