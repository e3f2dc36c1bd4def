#pragma once

#include "engine/core/Behaviour.h"
#include "game/level/LevelHost.h"

namespace Valdrin::Maps {

// Plays a level straight away, without the menus (`valdrin --level ACT:LEVEL`, tests): holds the
// chosen act, level and hero, darkens nothing but keeps the transition's timing, answers a hero
// trial with "no", and reports every state change on the log ("GameState win").
class DirectLevelHost : public engine::Behaviour, public ILevelHost {
 public:
  int act = 0;
  int level = 0;
  CharacterType character = CharacterType::LunaShadow;
  // The state last requested; gamePlay until the level ends.
  GameState state = GameState::gamePlay;
  int stateChanges = 0;

  // Picks the saved hero, points the data at the level and loads "GamePlay".
  void StartLevel(int actIndex, int levelIndex);

  int LevelSelected() const override { return level; }
  int ActSelected() const override { return act; }
  CharacterType CharacterSelected() const override { return character; }
  void SetCharacterSelected(CharacterType type) override { character = type; }
  void UpdateState(GameState gameState) override;
  void ShowTransition(std::function<void()> onDark) override;
  void ShowActPopup(const std::string& actName) override;
  void CloseAllPopups() override {}
  void ShowTryCharacter(CharacterType type, std::function<void(CharacterType)> answer) override;
  void ShowSelectBooster() override;
  void MarkPassLevelBegin() override;

 protected:
  void Awake() override;
};

}  // namespace Valdrin::Maps
