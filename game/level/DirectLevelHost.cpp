/*
 * Keeps the chosen act, level and hero across scene loads and turns state changes into scene work:
 * play loads the game scene, win and lose clear away the pool and the hero, and other states are
 * only recorded and logged. Requests that would open a window are just logged, and a hero trial is
 * also answered.
 */
#include "game/level/DirectLevelHost.h"

#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/config/EnumNames.h"
#include "game/core/Extentions.h"
#include "game/data/DataManager.h"
#include "game/level/GamePlayScene.h"
#include "game/level/LevelHero.h"

namespace Valdrin::Maps {

namespace {
constexpr int kLevelsPerAct = 5;
}

void DirectLevelHost::Awake() {
  world().Get<LevelHostSlot>().Set(this);
  // StartLevel loads another scene, and the host has to outlive the one it was created in.
  world().DontDestroyOnLoad(&gameObject());
}

void DirectLevelHost::StartLevel(int actIndex, int levelIndex) {
  act = actIndex;
  level = levelIndex;
  if (auto* data = world().FindObjectOfType<Tessary::Data::DataManager>()) {
    // Act 1, level 2 gives 1 * 5 + 2 = 7.
    data->CurrentLevel = act * kLevelsPerAct + level;
    if (auto* current = data->GetCurrentCharacter()) character = current->charcterType;
  }
  // Comes last because it loads the scene; act, level and character must be set by then.
  UpdateState(GameState::gamePlay);
}

void DirectLevelHost::UpdateState(GameState gameState) {
  state = gameState;
  // Counts calls, so asking for the same state again counts and acts again.
  ++stateChanges;
  world().log().Info("GameState {}", EnumName(gameState));
  switch (gameState) {
    case GameState::gamePlay:
      world().LoadScene(GamePlayScene::kName);
      break;
    case GameState::win:
    case GameState::lose:
      // As the end of a level does: the pool's objects go, and so does the hero.
      world().Get<engine::SpawnService>().DespawnAll(Tessary::Utilities::Extentions::kSpawnPool);
      if (engine::GameObject* hero = CurrentHeroObject(world())) world().Destroy(hero);
      break;
    default:
      break;
  }
}

void DirectLevelHost::ShowTransition(std::function<void()> onDark) {
  // The transition darkens the screen for 0.2 s before it acts.
  Tessary::Utilities::Extentions::StartDelayAction(this, 0.2f, std::move(onDark));
}

void DirectLevelHost::ShowActPopup(const std::string& actName) { world().log().Info("Act title: {}", actName); }

void DirectLevelHost::ShowTryCharacter(CharacterType type, std::function<void(CharacterType)> answer) {
  world().log().Info("Hero trial of {} declined: no trial window in a direct run", EnumName(type));
  // The answer runs before this call returns.
  if (answer) answer(CharacterType::None);
}

void DirectLevelHost::ShowSelectBooster() {
  world().log().Info("Booster choice skipped: no booster window in a direct run");
}

void DirectLevelHost::MarkPassLevelBegin() { world().Get<engine::Preferences>().SetInt("PassLevelBegin", 1); }

}  // namespace Valdrin::Maps
