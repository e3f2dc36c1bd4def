#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "game/level/LevelHost.h"

namespace Valdrin {

// The running level's view of the game: the choices GameManager holds, its state changes and the
// windows of the window manager. Lives on the game's core object next to GameManager.
class GameLevelHost : public engine::Behaviour, public Maps::ILevelHost {
 public:
  int LevelSelected() const override;
  int ActSelected() const override;
  CharacterType CharacterSelected() const override;
  void SetCharacterSelected(CharacterType type) override;
  void UpdateState(GameState state) override;
  void ShowTransition(std::function<void()> onDark) override;
  void ShowActPopup(const std::string& actName) override;
  void CloseAllPopups() override;
  // Opens the trial popup; its answer builds the hero.
  void ShowTryCharacter(CharacterType type, std::function<void(CharacterType)> answer) override;
  void ShowSelectBooster() override;
  // Without a backdrop of its own; one that another popup (the revive offer) shows stays.
  void ShowWarning(WarningType type) override;
  bool LevelEnded() const override;
  void MarkPassLevelBegin() override;

  // The hero a run asked for (`valdrin --level A:L --hero NAME`), played instead of the saved
  // choice; a trial's answer replaces it.
  std::optional<CharacterType> heroForRun;

 protected:
  void Awake() override;
};

}  // namespace Valdrin
