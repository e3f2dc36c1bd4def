#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/config/GameFlowEnums.h"
#include "game/core/Singleton.h"

namespace ThirdPartySDK {

namespace AppOpen {
class AOAManager;
}
namespace Mediation {
class MediationAdsManager;
}
namespace Analytics {
class GameServices;
}

// The game's one door to advertising. It applies the game's rules and hands the rest to the two
// SDK wrappers: no interstitial, banner or app-open ad until the player has started a level other
// than the first of an act ("PassLevelBegin"), and app-open ads only when remote configuration
// enables them. Built at start-up with its wrappers (AdServices::SetUp); Start initialises both.
//
// Showing a rewarded ad and learning of the reward:
//
//   auto* ads = ThirdPartySDK::AdManager::Instance();
//   engine::Ref<PopupRevive> self = this;
//   if (!ads->ShowRewardedAd(ThirdPartySDK::Placement::Revive, [self] {
//         if (self) self->Revive();  // runs only when the player watched the ad to its reward
//       }))
//     uiManager->ShowPopUp<Tessary::UI::PopUpNotice>()->InitNoAdsNotice(nullptr);
//
// ShowRewardedAd answers false when no rewarded ad is loaded (show the "No Ad to load!" notice);
// true means the sponsor screen is up. The action runs later, from the reward event, on the main
// loop, and never when the player does not earn the reward (a display failure, or an ad closed
// early). Capture a Ref, not a raw pointer: the caller may be gone by then. Interstitials are the
// same call without an action: ShowInterstitialAd(Placement::LevelComplete) answers false before
// "PassLevelBegin" and true otherwise, whether or not an ad was ready to show.
class AdManager : public Utility::Singleton<AdManager> {
 public:
  using Action = std::function<void()>;

  static constexpr std::string_view kPassLevelBeginKey = "PassLevelBegin";

  engine::Ref<AppOpen::AOAManager> aoaManager;
  engine::Ref<Mediation::MediationAdsManager> mediationAdsManager;
  engine::Ref<Analytics::GameServices> gameServices;

  // The stored flag: set once the player started a level other than the first of its act.
  bool HasPassLevelBegin() const;
  void SetHasPassLevelBegin(bool value);
  bool CanShowAds() const { return HasPassLevelBegin(); }

  bool ShowInterstitialAd(Placement placement);
  bool ShowRewardedAd(Placement placement, Action onRewardAdReceived);
  // The app-open ad of the loading screen; onClose runs when it closes, or at once when none shows.
  void ShowAOA(Action onClose);
  void ShowBanner();
  void HideBanner();
  void InitAppOpenSdk();
  void InitMediationSdk();

 protected:
  void Start() override;
};

}  // namespace ThirdPartySDK
