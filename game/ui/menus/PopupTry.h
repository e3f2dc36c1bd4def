#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/config/HeroEnums.h"
#include "game/core/ui/Window.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Valdrin::UI {

// Offers, at the start of some levels, to play the level with a hero the player does not own,
// for a rewarded ad; a five-second countdown declines by itself. The answer (the trial hero, or
// None for the player's own) is given exactly once: the countdown stops while the ad plays, so a
// reward earned late cannot build a second hero.
class PopupTry : public Tessary::UI::Window {
 public:
  struct CharacterImage {
    CharacterType characterType = CharacterType::None;
    engine::Ref<engine::GameObject> image;
  };
  struct GunImage {
    GunType gunType = GunType::None;
    engine::Ref<engine::GameObject> image;
  };

  std::vector<CharacterImage> listCharacterImages;
  std::vector<GunImage> listGunImages;
  float durationProgress = 5;
  engine::Ref<engine::Image> fillCountTimer;
  CharacterType characterTry = CharacterType::None;
  GunType gunTry = GunType::None;
  std::function<void(CharacterType)> onTryCharacter;

  void InitPopUpTryCharacter(CharacterType characterType, std::function<void(CharacterType)> onTry);
  void DisableAllImage();
  void OnTry();
  void OnNoThank();
  bool OnBack() override {
    OnNoThank();
    return true;
  }

  bool Answered() const { return answered_; }

 protected:
  void OnEnable() override;

 private:
  engine::Routine Countdown();
  // Runs onTryCharacter once.
  void Answer(CharacterType type);

  engine::RoutineHandle countdown_;
  bool answered_ = false;
};

}  // namespace Valdrin::UI
