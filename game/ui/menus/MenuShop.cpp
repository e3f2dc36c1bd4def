/*
 * Pays coins for each rewarded ad watched and adds scrolls when the count reaches its target. A
 * tap asks for the ad, the reward callback raises opening_ and starts the lid animation, and the
 * end of that animation calls PayOut. PayOut credits the player, shows the popup and stores the
 * count. Disabling the shop midway, or having no animation to play, leads to the same PayOut,
 * where opening_ makes sure one opening is paid once.
 */
#include "game/ui/menus/MenuShop.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/AnimationState.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameManager.h"
#include "game/core/ui/PopUpNotice.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"
#include "game/services/AdManager.h"
#include "game/ui/menus/GameMenus.h"
#include "game/ui/menus/MenuHome.h"
#include "game/ui/menus/PopupRewards.h"

namespace Valdrin::UI {

void MenuShop::OnEnable() {
  // Preferences are read on the first opening only; after that the count in memory is the current
  // one, and PayOut writes it back.
  if (!countLoaded_) {
    countLoaded_ = true;
    int stored = world().Get<engine::Preferences>().GetInt(kCountKey, 0);
    // A count outside 0..target-1 cannot come from this shop; start the round again.
    countSupplyChestAds =
        static_cast<std::uint8_t>(stored >= 0 && stored < supplyChestAdsTarget ? stored : 0);
  }
  // The counter and the bar show the stored count from the moment the shop opens.
  ShowCount();
  if (weaponSupplyChestAniamtion)
    if (engine::AnimationState* state = weaponSupplyChestAniamtion->state())
      state->SetAnimation(0, closeChestAnimationString, true);
}

void MenuShop::OnDisable() {
  // Leaving while the chest opens still pays the ad the player watched.
  if (opening_) PayOut(false);
}

void MenuShop::OnBackButtonClick() {
  RequestState(GameState::home);
}

void MenuShop::OnSupplyChestAdsButtonCLick() {
  // One opening at a time: a second ad while the lid moves would replace the first one's payout.
  if (opening_) return;
  auto* ads = ThirdPartySDK::AdManager::Instance();
  engine::Ref<MenuShop> self = this;
  // The callback can come long after the tap, so it tests the reference before touching the menu.
  bool shown = ads && ads->ShowRewardedAd(ThirdPartySDK::Placement::Revive, [self] {
    if (self) self->OnReward();
  });
  if (shown) return;
  if (GameManager* gm = GameManager::Existing(); gm && gm->uiManager)
    if (auto* notice = gm->uiManager->ShowPopUp<Tessary::UI::PopUpNotice>(nullptr, true))
      notice->InitNoAdsNotice(nullptr);
}

void MenuShop::OnReward() {
  opening_ = true;
  engine::AnimationState* state =
      weaponSupplyChestAniamtion ? weaponSupplyChestAniamtion->state() : nullptr;
  // With the shop inactive or no skeleton to animate, no completion event can be counted on, so
  // the payout happens at once. The popup is left out when the shop is not on screen.
  if (!gameObject().activeInHierarchy() || !state) {
    PayOut(gameObject().activeInHierarchy());
    return;
  }
  engine::Ref<MenuShop> self = this;
  auto entry = state->SetAnimation(0, openChestAnimationString, false);
  if (!entry) {
    PayOut(true);
    return;
  }
  entry->onComplete.Add(
      engine::Delegate<void(engine::TrackEntry&)>::BindLambda(this, [self](engine::TrackEntry&) {
        if (self) self->PayOut(true);
      }));
}

void MenuShop::PayOut(bool showPopup) {
  // A completion event that arrives after OnDisable has already paid finds opening_ false and
  // stops here.
  if (!opening_) return;
  opening_ = false;
  GameManager* gm = GameManager::Existing();
  Tessary::Data::DataManager* data = gm ? gm->dataManager.Get() : nullptr;
  ++countSupplyChestAds;
  ShowCount();
  if (data) data->ChangeCoin(kCoinReward, "openChestAds");
  if (weaponSupplyChestAniamtion && showPopup)
    if (engine::AnimationState* state = weaponSupplyChestAniamtion->state())
      state->SetAnimation(0, idleOpenedChestAnimationString, true);
  std::vector<RewardEntry> rewards{{itemSprite.at(0), kCoinReward}};
  // With a target of 5 and a count of 4 before this opening, the increment gives 5: the scrolls
  // join the 200 coins and the count returns to 0.
  if (countSupplyChestAds >= supplyChestAdsTarget) {
    countSupplyChestAds = 0;
    rewards.push_back({itemSprite.at(1), mysticScrollRewardValue});
    // Pays the bonus the screen announces.
    if (data) data->ChangeMysticScroll(mysticScrollRewardValue);
    ShowCount();
  }
  if (showPopup && gm && gm->uiManager)
    if (auto* popup = gm->uiManager->ShowPopUp<PopupRewards>(nullptr, true))
      popup->InitValue(rewards);
  // Written after the reset above, so the stored count stays within the range OnEnable accepts.
  world().Get<engine::Preferences>().SetInt(kCountKey, countSupplyChestAds);
}

void MenuShop::ShowCount() {
  if (countSupplyChestAdsText)
    countSupplyChestAdsText->text = fmt::format("{}/{}", countSupplyChestAds, supplyChestAdsTarget);
  ChangeSupplyChestAdsProgressBar();
}

void MenuShop::ChangeSupplyChestAdsProgressBar() {
  // A target of 0 would make the division below divide by zero.
  if (!maskProgress || !maskRectTransform || supplyChestAdsTarget == 0) return;
  float width = maskRectTransform->Size().x;
  // The inset covers the missing part of the bar: at 2 of 5 on a width of 300, left is 3 and the
  // inset 180, which leaves 120 uncovered. The min keeps left from going negative.
  float left = static_cast<float>(supplyChestAdsTarget -
                                  std::min(countSupplyChestAds, supplyChestAdsTarget));
  maskProgress->SetInsets(0, 0, width * left / static_cast<float>(supplyChestAdsTarget), 0);
}

}  // namespace Valdrin::UI
