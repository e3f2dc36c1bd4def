#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "game/core/ui/Window.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// Framework windows the game's own flow never opens: a plain win window, a lucky-spin lose window
// and a star-rating popup.
namespace Tessary::UI {

class Win : public Window {
 public:
  // Home, then the boot scene once more.
  void OnHomeButtonClick();
};

// Offers the coins of the lost level (at least 50) and a spin that multiplies them by 2, 4 or 8
// depending on where the swinging arrow stops.
class Lose : public Window {
 public:
  static constexpr int kMinimumClaim = 50;

  engine::Ref<engine::GameObject> arrow;
  engine::Ref<engine::Text> prizeText;
  // Degrees per second of the swing and its amplitude either side of the top.
  float swingSpeed = 240;
  float swingAngle = 90;

  int claim = kMinimumClaim;
  int shownPrize = kMinimumClaim;
  bool spinning = false;

  // The prize for an arrow angle (degrees, any range; wrapped to -180..180 first).
  static int PrizeFor(float angle, int claim);

  void StopSpin();
  void OnDeclineButtonClick();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float phase_ = 0;
};

class StarBtn : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Image> starImage;
  std::string selectedSprite = "ui.star.on";
  std::string unselectedSprite = "ui.star.off";
  int index = 0;
  bool isSelected = false;

  void SetSelected(bool selected);
  void OnPointerClick(const engine::PointerEvent&) override;
};

class PopUpRate : public Window {
 public:
  std::vector<engine::Ref<StarBtn>> stars;
  // Opened by the rate button through the front end's store hook.
  std::string storeUrl = "https://valdrin.example/store";
  int rating = -1;

  // Stars 0..k selected, the others not.
  void ChooseStar(int k);
  void OnRateButtonClick();
  void OnBackButtonClick();
  bool OnBack() override {
    OnBackButtonClick();
    return true;
  }
};

}  // namespace Tessary::UI
