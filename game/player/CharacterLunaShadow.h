#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/player/CharacterBase.h"

namespace Valdrin::Player::Controller {

// Luna Shadow: her skill sets her head on fire for skillDuration; the fire (`fireHead`, which
// carries a FireArea) burns every enemy around her head.
class CharacterLunaShadow : public CharacterBase {
 public:
  engine::Ref<engine::GameObject> fireHead;
  // The overlay on track 3 while the head burns.
  std::string hideHeadAnim = "skill_head";
  static constexpr int kOverlayTrack = 3;

  void RunSkill() override;
  void EndSkill() override;
};

}  // namespace Valdrin::Player::Controller
