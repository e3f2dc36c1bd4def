#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/BoosterSo.h"
#include "game/config/HeroEnums.h"
#include "game/ui/menus/LevelInformation.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Valdrin::Player::Controller {
class BoosterManager;
}

namespace Valdrin::UI {

// One claimed booster: its icon and, for the shot patterns (the kinds that stack into more
// bullets or bounces), one star per stack.
class BoosterClaimedView : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> iconBooster;
  // At least three.
  std::vector<engine::Ref<engine::GameObject>> listStar;
  // What holds the stars (with their empty places): shown only for the kinds that stack.
  engine::Ref<engine::GameObject> starRow;
  // Left empty, the run's loaded records.
  Datas::ListBooster boostersData;

  void Init(BoosterType type, int rank);
};

// The boosters claimed in the running level, one row each in the order of first claim. Filled
// when enabled and again after every claim.
class BoosterClaimedRoot : public engine::Behaviour {
 public:
  RowTemplate<BoosterClaimedView> boosterClaimedView;
  engine::Ref<engine::GameObject> rootBoosterClaimed;

  void Refresh();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Ref<Player::Controller::BoosterManager> shownFrom_;
  int shownClaims_ = -1;
};

}  // namespace Valdrin::UI
