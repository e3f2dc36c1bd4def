/*
 * Carries out the screen requests of the game by passing them on: menus, story and reward popups
 * to the window manager, the hero's removal to the World, a level start to analytics. The window
 * methods fetch the manager from its Ref on every call and do nothing when it is gone, while
 * DestroyHero and GameStarted need only the World.
 */
#include "game/wiring/GameScreens.h"

#include "engine/core/World.h"
#include "game/core/ui/UIManager.h"
#include "game/level/LevelHero.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/GamePlay.h"
#include "game/ui/menus/GameMenus.h"
#include "game/ui/menus/MenuLose.h"
#include "game/ui/menus/MenuWin.h"
#include "game/ui/menus/PopupProcessReward.h"
#include "game/ui/story/PopupStory.h"

namespace Valdrin {

void GameScreens::ShowMenu(GameState state) {
  Tessary::UI::UIManager* ui = ui_.Get();
  if (!ui) return;
  switch (state) {
    case GameState::home:
      ui->Show<UI::MenuHome>(true, nullptr, true);
      break;
    case GameState::campaign:
      ui->Show<UI::MenuCampaign>(true, nullptr, true);
      break;
    case GameState::selectCharacter:
      ui->Show<UI::MenuSelectCharacter>(true, nullptr, true);
      break;
    case GameState::selectGun:
      ui->Show<UI::MenuSelectGun>(true, nullptr, true);
      break;
    case GameState::shop:
      ui->Show<UI::MenuShop>(true, nullptr, true);
      break;
    case GameState::gamePlay:
      // The level shows through: no menu backdrop.
      ui->Show<UI::GamePlay>(true, nullptr, false);
      break;
    case GameState::win:
      ui->Show<UI::MenuWin>(true, nullptr, true);
      break;
    case GameState::lose:
      ui->Show<UI::MenuLose>(true, nullptr, true);
      break;
    // These two are popups that need arguments ShowMenu does not get, so they come up through
    // ShowStory and ShowProcessReward; here the current menu stays as it is.
    case GameState::story:
    case GameState::processReward:
      break;
  }
}

// On false no popup came up and `onEnd` was dropped without being called, so the caller has to
// carry on by itself.
bool GameScreens::ShowStory(std::function<void()> onEnd) {
  Tessary::UI::UIManager* ui = ui_.Get();
  auto* story = ui ? ui->ShowPopUp<Story::PopupStory>(nullptr, true) : nullptr;
  if (!story) return false;
  story->InitStory(std::move(onEnd));
  return true;
}

void GameScreens::ShowProcessReward(int from, int to) {
  if (Tessary::UI::UIManager* ui = ui_.Get())
    if (auto* popup = ui->ShowPopUp<UI::PopupProcessReward>(nullptr, false))
      popup->InitProcess(from, to);
}

void GameScreens::DestroyHero() {
  if (engine::GameObject* hero = Maps::CurrentHeroObject(world_)) world_.Destroy(hero);
}

void GameScreens::GameStarted(int level, int coins) {
  ThirdPartySDK::AnalyticsEvents::LevelStart(world_, level, coins);
}

}  // namespace Valdrin
