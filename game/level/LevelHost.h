#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "game/config/GameFlowEnums.h"
#include "game/config/HeroEnums.h"

namespace engine {
class World;
}

namespace Valdrin::Maps {

// What a level asks of the game around it: which act, level and hero were chosen, the state
// changes it requests (win), and the windows it opens (transition, act title, hero trial, booster
// choice). The game provides it (GameLevelHost), also for `valdrin --level`; tests use their own.
class ILevelHost {
 public:
  virtual ~ILevelHost() = default;
  virtual int LevelSelected() const = 0;
  virtual int ActSelected() const = 0;
  virtual CharacterType CharacterSelected() const = 0;
  virtual void SetCharacterSelected(CharacterType type) = 0;
  virtual void UpdateState(GameState state) = 0;

  // The transition popup darkens the screen and then calls `onDark`.
  virtual void ShowTransition(std::function<void()> onDark) = 0;
  virtual void ShowActPopup(const std::string& actName) = 0;
  virtual void CloseAllPopups() = 0;
  // Offers a hero trial; `answer` gets the hero to play, or CharacterType::None when declined.
  virtual void ShowTryCharacter(CharacterType type, std::function<void(CharacterType)> answer) = 0;
  virtual void ShowSelectBooster() = 0;
  // The boss or huge-wave warning, over whatever is open (it closes itself only).
  virtual void ShowWarning(WarningType type) = 0;
  // The level was won or lost: what still runs in it (an arena) stops.
  virtual bool LevelEnded() const = 0;
  // The advertising facade's saved flag "PassLevelBegin".
  virtual void MarkPassLevelBegin() = 0;
};

// The World's current host, kept weakly like the hero.
class LevelHostSlot : public engine::Service {
 public:
  explicit LevelHostSlot(engine::World&) {}

  template <class T>
    requires std::derived_from<T, engine::Behaviour> && std::derived_from<T, ILevelHost>
  void Set(T* host) {
    behaviour_ = host;
    host_ = host;
  }
  ILevelHost* Get() const { return behaviour_ ? host_ : nullptr; }

 private:
  engine::Ref<engine::Behaviour> behaviour_;
  ILevelHost* host_ = nullptr;
};

ILevelHost* CurrentLevelHost(engine::World& world);

}  // namespace Valdrin::Maps
