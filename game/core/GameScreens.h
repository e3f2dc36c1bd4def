#pragma once

#include <functional>

#include "game/config/GameFlowEnums.h"

namespace Valdrin {

// What GameManager needs from the layers above game/core as the game state changes: the menu of
// a state, the story and reward popups, the level's hero and the start-up analytics. The start-up
// wiring sets one on GameManager (GameManager::screens); core knows the states, not the windows.
class IGameScreens {
 public:
  virtual ~IGameScreens() = default;

  // The full-screen menu of `state` (home, campaign, selectCharacter, selectGun, shop, gamePlay,
  // win, lose), kept in the back history; the other states have none.
  virtual void ShowMenu(GameState state) = 0;
  // Opens the opening story; `onEnd` runs once it has been read or skipped. False when there is
  // no story window.
  virtual bool ShowStory(std::function<void()> onEnd) = 0;
  // The reward progress popup, filling from step `from` to `to`.
  virtual void ShowProcessReward(int from, int to) = 0;
  // Destroys the level's hero, when there is one.
  virtual void DestroyHero() = 0;
  // The analytics event of the game's start: the saved current level and coins.
  virtual void GameStarted(int level, int coins) = 0;
};

}  // namespace Valdrin
