#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/BoosterSo.h"
#include "game/config/HeroEnums.h"
#include "game/core/ui/Window.h"

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine

namespace Valdrin::UI {

// One card of the booster choice: the booster's icon, name and description on a toggle.
class BoosterSelectView : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> boosterName;
  engine::Ref<engine::Text> boosterDes;
  engine::Ref<engine::Image> iconBooster;
  // Left empty, the run's loaded records.
  Datas::ListBooster boostersData;
  BoosterType type = BoosterType::None;
  engine::Ref<engine::Toggle> toggle;
  std::function<void(bool)> onBoosterChoose;

  // Offers `type`, switched off; `choose` hears each change of the card's toggle.
  void InitBooster(BoosterType type, std::function<void(bool)> choose);
  // Bound to the toggle's value change.
  void OnValueChanged(bool isOn);
};

// Opened when the hero picks up a booster: game time stops and the hero ignores its controls
// while the player switches one of the offered cards on and presses continue. The offer is the
// booster list shuffled anew at each opening, one type per card; the chosen boosters are claimed
// when the popup closes, however it closes (without a card on, nothing is claimed).
class PopUpSelectBooster : public Tessary::UI::Window {
 public:
  std::vector<engine::Ref<BoosterSelectView>> boosterSelectViews;
  // Left empty, the run's loaded records.
  Datas::ListBooster boostersData;
  engine::Ref<engine::Button> continueButton;
  // The shuffled offer of this opening.
  std::vector<BoosterType> boosterTypes;

  void InitBoosters();
  void OnBoosterChoosed(bool isChoosed);
  // Bound to the continue button: closes the popups, which claims the chosen boosters.
  void OnContinueButtonClick();
  // Back and Cancel do not throw the pickup away: the choice stays open.
  bool OnBack() override { return true; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  const Datas::ListBooster& Boosters();

  bool tookControl_ = false;
};

}  // namespace Valdrin::UI
