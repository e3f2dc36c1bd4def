#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/config/GameFlowEnums.h"
#include "game/config/HeroEnums.h"
#include "game/core/Singleton.h"

namespace Tessary::Audio {
class AudioManager;
}
namespace Tessary::UI {
class UIManager;
}
namespace Tessary::DesignPatterns::Observers {
class EventDispatcher;
}
namespace Tessary::Data {
class DataManager;
}

namespace Valdrin {

class IGameScreens;

// The top-level controller: starts the game on its first frame and is the only place where the
// game state changes. Lives for the whole run with its four managers.
class GameManager : public Tessary::DesignPatterns::Singleton::Singleton<GameManager> {
 public:
  static constexpr std::string_view kBootScene = "Boot";
  static constexpr std::string_view kGamePlayScene = "GamePlay";

  GameState CurrentGameState = GameState::home;
  engine::Ref<Tessary::Audio::AudioManager> audioManager;
  engine::Ref<Tessary::UI::UIManager> uiManager;
  engine::Ref<Tessary::DesignPatterns::Observers::EventDispatcher> eventDispatcher;
  engine::Ref<Tessary::Data::DataManager> dataManager;
  int CoinClaimedInLevel = 0;
  int MysticScrollClaimedInLevel = 0;
  int LevelSelected = 0;
  int ActSelected = 0;
  int CurrentLevelStarCount = 0;
  CharacterType CharacterSelected = CharacterType::LunaShadow;
  int maxLevel = 9;
  // The menus, popups and hero of the layers above core, set by the start-up wiring; without it
  // the states change and show nothing.
  std::unique_ptr<IGameScreens> screens;

  GameManager();
  ~GameManager() override;

  // The registered instance, or null: unlike Instance(), never creates one (windows and tests that
  // run without the game's start-up).
  static GameManager* Existing();
  // The run's saved data, or null when no game manager (or no data manager) exists.
  static Tessary::Data::DataManager* ExistingData();

  // Runs the entry action of the state, then makes it current. Requesting the current state runs
  // its entry action again. Writes the info line "GameState <name>".
  virtual void UpdateState(GameState gameState, const void* seder = nullptr);

 protected:
  void Start() override { StartUp(); }
  // The start-up sequence (first frame): frame rate, saves, windows, then OpenFirstScreen.
  virtual void StartUp();
  // Home, or the opening story on a first launch.
  virtual void OpenFirstScreen();

 private:
  void OnHome();
  void OnCampaign();
  void OnSelectCharacter();
  void OnGamePlay();
  void OnWin();
  void OnLose();
  void OnShop();
  void OnSelectGun();
  void OnStory();
  void OnProcessReward();
  void ShowMenu(GameState state);
  // What win and lose share: despawn the pool "SpawnObj" and destroy the hero.
  void ClearLevelObjects();
};

}  // namespace Valdrin
