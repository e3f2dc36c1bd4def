/*
 * A fake level host that answers the level's questions from public fields and logs its requests as
 * text. State changes go to one list and window requests to another, so the order between the two
 * lists is not recorded. Awake puts the host into the world's LevelHostSlot.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "game/config/EnumNames.h"
#include "game/level/LevelHost.h"

namespace Valdrin::Maps::Testing {

// A level host for tests: records the states and windows the level asked for. The transition
// acts at once unless `holdTransitions`, and a hero trial gets `trialAnswer`.
class TestHost : public engine::Behaviour, public ILevelHost {
 public:
  int act = 0;
  int level = 0;
  CharacterType character = CharacterType::LunaShadow;
  CharacterType trialAnswer = CharacterType::None;
  // While this is true, callbacks pile up in `heldTransitions` and the test has to call them
  // itself to let the level go on.
  bool holdTransitions = false;
  std::vector<std::function<void()>> heldTransitions;
  std::vector<GameState> states;
  std::vector<std::string> windows;

  int LevelSelected() const override { return level; }
  int ActSelected() const override { return act; }
  CharacterType CharacterSelected() const override { return character; }
  void SetCharacterSelected(CharacterType type) override { character = type; }
  void UpdateState(GameState state) override { states.push_back(state); }
  void ShowTransition(std::function<void()> onDark) override {
    // Logged before the callback runs, so windows opened from inside `onDark` come after the
    // transition in the list.
    windows.push_back("PopupTransition");
    if (holdTransitions)
      heldTransitions.push_back(std::move(onDark));
    else
      onDark();
  }
  void ShowActPopup(const std::string& actName) override { windows.push_back("PopupAct " + actName); }
  void CloseAllPopups() override { windows.push_back("CloseAll"); }
  void ShowTryCharacter(CharacterType type, std::function<void(CharacterType)> answer) override {
    windows.push_back("PopupTry " + std::string(EnumName(type)));
    // The answer arrives before this call returns, and `character` stays as it was unless the
    // callback sets it.
    answer(trialAnswer);
  }
  void ShowSelectBooster() override { windows.push_back("PopUpSelectBooster"); }
  void ShowWarning(WarningType type) override {
    windows.push_back("PopupWarning " + std::string(EnumName(type)));
  }
  // Derived from the recorded states: one win or lose anywhere in the list keeps this true, even
  // if other states follow.
  bool LevelEnded() const override {
    return std::any_of(states.begin(), states.end(),
                       [](GameState s) { return s == GameState::win || s == GameState::lose; });
  }
  void MarkPassLevelBegin() override { windows.push_back("PassLevelBegin"); }

 protected:
  void Awake() override { world().Get<LevelHostSlot>().Set(this); }
};

inline TestHost* MakeHost(engine::World& world) {
  return world.CreateObject("Host")->AddComponent<TestHost>();
}

}  // namespace Valdrin::Maps::Testing
