#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/core/GameScreens.h"

namespace engine {
class World;
}
namespace Tessary::UI {
class UIManager;
}

namespace Valdrin {

// GameManager's screens: the game's menus and popups in the window manager, the level's hero and
// the analytics of game/services.
class GameScreens : public IGameScreens {
 public:
  GameScreens(engine::World& world, engine::Ref<Tessary::UI::UIManager> ui)
      : world_(world), ui_(std::move(ui)) {}

  void ShowMenu(GameState state) override;
  bool ShowStory(std::function<void()> onEnd) override;
  void ShowProcessReward(int from, int to) override;
  void DestroyHero() override;
  void GameStarted(int level, int coins) override;

 private:
  engine::World& world_;
  engine::Ref<Tessary::UI::UIManager> ui_;
};

}  // namespace Valdrin
