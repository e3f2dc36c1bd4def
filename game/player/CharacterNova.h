#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/player/CharacterBase.h"

namespace Valdrin::Player::Controller {

class DroneSkill;

// Nova: her skill summons a drone beside her that lasers the nearest enemy for skillDuration.
class CharacterNova : public CharacterBase {
 public:
  engine::Ref<DroneSkill> droneSkill;
  // The drone's arrival and departure on the hero's skeleton (track 3); without those
  // animations the drone comes at once.
  std::string apperDrone = "drone_appear";
  std::string dissapearDrone = "drone_leave";
  static constexpr int kOverlayTrack = 3;

  void RunSkill() override;
  void EndSkill() override;

 private:
  void ActivateDrone();
};

}  // namespace Valdrin::Player::Controller
