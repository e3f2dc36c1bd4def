#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/ui/Window.h"

namespace engine {
class Mask;
class SkeletonGraphic;
class Text;
class UiRect;
}  // namespace engine

namespace Valdrin::UI {

class CurrencyBar;

// The shop's supply chest: each rewarded ad watched opens it for coins, and every fifth opening
// adds a bonus of mystic scrolls. The count toward the bonus survives restarts ("SCADS").
class MenuShop : public Tessary::UI::Window {
 public:
  static constexpr std::string_view kCountKey = "SCADS";
  static constexpr int kCoinReward = 200;

  std::uint8_t supplyChestAdsTarget = 5;
  std::int16_t mysticScrollRewardValue = 100;
  // [0] the coin icon, [1] the mystic-scroll icon.
  std::vector<std::string> itemSprite{"ui.currency.coin", "ui.currency.mysticScroll"};
  engine::Ref<engine::UiRect> maskRectTransform;
  engine::Ref<engine::Mask> maskProgress;
  engine::Ref<engine::Text> countSupplyChestAdsText;
  engine::Ref<engine::SkeletonGraphic> weaponSupplyChestAniamtion;
  std::string closeChestAnimationString = "box_close";
  std::string openChestAnimationString = "box_open";
  std::string idleOpenedChestAnimationString = "box_open_idle";
  engine::Ref<CurrencyBar> currencyBar;
  std::uint8_t countSupplyChestAds = 0;

  void OnBackButtonClick();
  bool OnBack() override {
    OnBackButtonClick();
    return true;
  }
  void OnSupplyChestAdsButtonCLick();
  void ChangeSupplyChestAdsProgressBar();
  // True from the reward until the chest's opening has paid out.
  bool IsOpening() const { return opening_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnReward();
  // Credits one opening; `showPopup` is false when the shop closed before the chest finished.
  void PayOut(bool showPopup);
  void ShowCount();

  bool opening_ = false;
  bool countLoaded_ = false;
};

}  // namespace Valdrin::UI
