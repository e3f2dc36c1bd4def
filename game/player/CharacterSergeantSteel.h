#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/player/CharacterBase.h"

namespace Valdrin::Player::Controller {

class ShipSkill;

// Sergeant Steel: his skill puts him in a ship that sweeps the screen (ShipSkill). Meanwhile he
// ignores input, cannot use items and enemies do not see him; hits still reach him. The ship's
// end brings him back, but gives nothing back to a hero that died on the way.
class CharacterSergeantSteel : public CharacterBase {
 public:
  engine::Ref<ShipSkill> shipSkill;
  engine::Ref<engine::GameObject> fxDisapear;
  // His seat in the ship.
  engine::Ref<engine::GameObject> posInShip;
  // The skeleton's place under the hero.
  glm::vec3 posDefault{0, -4, 0};

  void RunSkill() override;
  void EndSkill() override;
  // The ship flies on: its end is where the body comes back.
  void EndSkillOnDeath() override {}
  bool InShip() const;
};

}  // namespace Valdrin::Player::Controller
