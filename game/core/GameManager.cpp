#include "game/core/GameManager.h"

#include <string>

#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "game/core/ActMusic.h"
#include "game/core/AudioManager.h"
#include "game/core/Extentions.h"
#include "game/core/LevelQuestResult.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"
#include "game/level/LevelHero.h"
#include "game/services/AnalyticsEvents.h"
#include "game/ui/GamePlay.h"
#include "game/ui/menus/GameMenus.h"
#include "game/ui/menus/MenuLose.h"
#include "game/ui/menus/MenuWin.h"
#include "game/ui/menus/PopupProcessReward.h"
#include "game/ui/story/PopupStory.h"

namespace Valdrin {

using UI::GamePlay;

GameManager* GameManager::Existing() {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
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
  OpenFirstScreen();
  int coins = dataManager ? dataManager->CurrencyData.coin : 0;
  int level = dataManager ? dataManager->CurrentLevel : 0;
  ThirdPartySDK::AnalyticsEvents::LevelStart(w, level, coins);
}

void GameManager::OpenFirstScreen() {
  if (dataManager && dataManager->HasShowStory()) {
    if (uiManager) uiManager->Show<UI::MenuHome>(true, nullptr, true);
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
  CurrentGameState = gameState;
}

void GameManager::OnHome() {
  if (audioManager) audioManager->PlayEffect(Tessary::Audio::SoundID::Home);
  world().LoadScene(kBootScene);
  if (uiManager) uiManager->Show<UI::MenuHome>(true, nullptr, true);
}

void GameManager::OnCampaign() {
  if (uiManager) uiManager->Show<UI::MenuCampaign>(true, nullptr, true);
}

void GameManager::OnSelectCharacter() {
  if (uiManager) uiManager->Show<UI::MenuSelectCharacter>(true, nullptr, true);
}

void GameManager::OnSelectGun() {
  if (uiManager) uiManager->Show<UI::MenuSelectGun>(true, nullptr, true);
}

void GameManager::OnShop() {
  if (uiManager) uiManager->Show<UI::MenuShop>(true, nullptr, true);
}

void GameManager::OnGamePlay() {
  if (LevelSelected > maxLevel) LevelSelected = maxLevel;
  if (dataManager)
    if (const Tessary::Data::CharacterData* current = dataManager->GetCurrentCharacter())
      CharacterSelected = current->charcterType;
  if (audioManager) audioManager->PlayMusic(std::string(ActMusicClip(ActSelected)), true);
  world().LoadScene(kGamePlayScene);
  if (uiManager) uiManager->Show<GamePlay>(true, nullptr, false);
}

void GameManager::ClearLevelObjects() {
  engine::World& w = world();
  w.Get<engine::SpawnService>().DespawnAll(Tessary::Utilities::Extentions::kSpawnPool);
  if (engine::GameObject* hero = Maps::CurrentHeroObject(w)) w.Destroy(hero);
}

void GameManager::OnWin() {
  if (auto* quests = world().FindObjectOfType<ILevelQuestResult>()) quests->GetResultLevelQuest();
  if (audioManager) {
    audioManager->StopMusic();
    audioManager->PlayEffect(Tessary::Audio::SoundID::Win);
  }
  ClearLevelObjects();
  if (uiManager) uiManager->Show<UI::MenuWin>(true, nullptr, true);
}

void GameManager::OnLose() {
  auto* quests = world().FindObjectOfType<ILevelQuestResult>();
  if (quests) quests->GetResultLevelQuest();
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
  if (uiManager) uiManager->Show<UI::MenuLose>(true, nullptr, true);
}

void GameManager::OnStory() {
  if (!uiManager) return;
  auto* story = uiManager->ShowPopUp<Story::PopupStory>(nullptr, true);
  if (!story) return;
  engine::Ref<GameManager> self = this;
  story->InitStory([self] {
    if (!self) return;
    if (self->uiManager) self->uiManager->ClosePopUp(nullptr);
    self->UpdateState(GameState::gamePlay);
  });
}

void GameManager::OnProcessReward() {
  int firstUnpassed = dataManager ? dataManager->GetCurrentLevelPass() : -1;
  if (firstUnpassed > 1 && firstUnpassed <= 5 && uiManager)
    if (auto* popup = uiManager->ShowPopUp<UI::PopupProcessReward>(nullptr, false))
      popup->InitProcess(1, 4);
  OnHome();
}

}  // namespace Valdrin
