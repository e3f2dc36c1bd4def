#pragma once

#include <string_view>

#include "game/config/HeroEnums.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace Valdrin::Player::Controller {
class CharacterBase;
}

namespace Valdrin::Prefabs {

// The heroes' skills and the items' objects: the controller class of each hero with what its
// skill needs (Luna Shadow's head fire, Nova's drone, Sergeant Steel's ship), and the pooled
// templates of the freeze bomb and of the skills' and items' effects.
struct SkillTemplates {
  static constexpr std::string_view kFreezeBomb = "bullet.freezeBomb";
  static constexpr std::string_view kFreeze = "fx.freeze";
  static constexpr std::string_view kFreezeBlast = "fx.freezeBlast";
  static constexpr std::string_view kShipBlast = "fx.shipBlast";
  static constexpr int kSortingLayer = 23;

  static void Register(engine::World& world);
  // Adds the hero's controller to `root` (the class of its type: CharacterLunaShadow,
  // CharacterNova, CharacterSergeantSteel, CharacterBase for the others) with its skill's objects.
  static Player::Controller::CharacterBase* AddHeroController(engine::GameObject& root,
                                                              CharacterType type);
};

}  // namespace Valdrin::Prefabs
