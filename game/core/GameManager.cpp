/*
 * Drives the game from its first frame and turns each state request into sounds, scene loads and
 * menus. StartUp loads the saves, opens the first screen and then reports the start. UpdateState
 * picks one entry action per state and records the state afterwards. The entry actions reach the
 * windows through screens and the sound through audioManager; either may be absent, and its steps
 * are then skipped. Win and lose ask the quest counter for its result before they clear the level.
 */
#include "game/core/GameManager.h"

#include <string>

#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "game/core/ActMusic.h"
#include "game/core/AudioManager.h"
#include "game/core/Extentions.h"
#include "game/core/GameScreens.h"
#include "game/core/LevelQuestResult.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"

namespace Valdrin {

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

GameManager* GameManager::Existing() {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  // The slot is keyed by the same type that Singleton's Awake stores under, so the downcast is
  // valid; an empty slot gives null.
  return static_cast<GameManager*>(world->SingleInstance(typeid(GameManager)).Get());
}

Tessary::Data::DataManager* GameManager::ExistingData() {
  GameManager* gm = Existing();
  return gm ? gm->dataManager.Get() : nullptr;
}

void GameManager::StartUp() {
  engine::World& w = world();
  w.time().targetFrameRate = 60;
  // Phones ship with logging off; the desktop keeps it.
  if (dataManager) dataManager->LoadData();
  if (uiManager) uiManager->Init();
  // LoadData has to come first, because the choice between home and story reads the saved data.
  OpenFirstScreen();
  int coins = dataManager ? dataManager->CurrencyData.coin : 0;
  int level = dataManager ? dataManager->CurrentLevel : 0;
  if (screens) screens->GameStarted(level, coins);
}

void GameManager::OpenFirstScreen() {
  if (dataManager && dataManager->HasShowStory()) {
    // CurrentGameState already defaults to home, so opening the menu is enough; UpdateState would
    // also play the home sound and load the Boot scene.
    ShowMenu(GameState::home);
  } else {
    UpdateState(GameState::story);
  }
}

void GameManager::UpdateState(GameState gameState, const void* /*seder*/) {
  world().log().Info("GameState {}", EnumName(gameState));
  switch (gameState) {
    case GameState::home:
      OnHome();
      break;
    case GameState::campaign:
      OnCampaign();
      break;
    case GameState::selectCharacter:
      OnSelectCharacter();
      break;
    case GameState::gamePlay:
      OnGamePlay();
      break;
    case GameState::win:
      OnWin();
      break;
    case GameState::lose:
      OnLose();
      break;
    case GameState::shop:
      OnShop();
      break;
    case GameState::selectGun:
      OnSelectGun();
      break;
    case GameState::story:
      OnStory();
      break;
    case GameState::processReward:
      OnProcessReward();
      break;
  }
  // Set last, so an entry action still sees the previous state in CurrentGameState.
  CurrentGameState = gameState;
}

void GameManager::OnHome() {
  if (audioManager) audioManager->PlayEffect(Tessary::Audio::SoundID::Home);
  world().LoadScene(kBootScene);
  ShowMenu(GameState::home);
}

void GameManager::OnCampaign() {
  ShowMenu(GameState::campaign);
}

void GameManager::OnSelectCharacter() {
  ShowMenu(GameState::selectCharacter);
}

void GameManager::OnSelectGun() {
  ShowMenu(GameState::selectGun);
}

void GameManager::OnShop() {
  ShowMenu(GameState::shop);
}

void GameManager::OnGamePlay() {
  // Only the upper end is clamped: with maxLevel 9, a request for 12 plays 9.
  if (LevelSelected > maxLevel) LevelSelected = maxLevel;
  if (dataManager)
    if (const Tessary::Data::CharacterData* current = dataManager->GetCurrentCharacter())
      CharacterSelected = current->charcterType;
  if (audioManager) audioManager->PlayMusic(std::string(ActMusicClip(ActSelected)), true);
  world().LoadScene(kGamePlayScene);
  ShowMenu(GameState::gamePlay);
}

void GameManager::ShowMenu(GameState state) {
  if (uiManager && screens) screens->ShowMenu(state);
}

void GameManager::ClearLevelObjects() {
  engine::World& w = world();
  w.Get<engine::SpawnService>().DespawnAll(Tessary::Utilities::Extentions::kSpawnPool);
  if (screens) screens->DestroyHero();
}

void GameManager::OnWin() {
  if (auto* quests = world().FindObjectOfType<ILevelQuestResult>()) quests->GetResultLevelQuest();
  if (audioManager) {
    audioManager->StopMusic();
    audioManager->PlayEffect(Tessary::Audio::SoundID::Win);
  }
  ClearLevelObjects();
  ShowMenu(GameState::win);
}

void GameManager::OnLose() {
  auto* quests = world().FindObjectOfType<ILevelQuestResult>();
  if (quests) quests->GetResultLevelQuest();
  // Comes after GetResultLevelQuest, which writes the star count; zeroing first would let a lost
  // level keep its stars.
  CurrentLevelStarCount = 0;
  if (quests) {
    CoinClaimedInLevel = quests->CoinGotIngame();
    MysticScrollClaimedInLevel = quests->MysticGotIngame();
  } else {
    world().log().Warning(
        "[GameManager] a level was lost without a quest manager; nothing was picked up");
    CoinClaimedInLevel = 0;
    MysticScrollClaimedInLevel = 0;
  }
  if (audioManager) {
    audioManager->StopMusic();
    audioManager->PlayEffect(Tessary::Audio::SoundID::Lose);
  }
  if (uiManager) uiManager->ClosePopUp(nullptr);
  ClearLevelObjects();
  ShowMenu(GameState::lose);
}

void GameManager::OnStory() {
  if (!uiManager || !screens) return;
  // The callback may run after this manager is gone, so it holds a Ref and tests it instead of
  // capturing this.
  engine::Ref<GameManager> self = this;
  screens->ShowStory([self] {
    if (!self) return;
    if (self->uiManager) self->uiManager->ClosePopUp(nullptr);
    self->UpdateState(GameState::gamePlay);
  });
}

void GameManager::OnProcessReward() {
  // Without a data manager, -1 fails the test below. Results 2 to 5 show the popup, always with
  // steps 1 to 4; 1 or 6 goes straight home.
  int firstUnpassed = dataManager ? dataManager->GetCurrentLevelPass() : -1;
  if (firstUnpassed > 1 && firstUnpassed <= 5 && uiManager && screens)
    screens->ShowProcessReward(1, 4);
  OnHome();
}

}  // namespace Valdrin
