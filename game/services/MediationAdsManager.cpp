/*
 * Connects the mediation SDK's events to loading, retry and reporting for three ad formats.
 * InitMediationSdk starts the SDK, and its initialized event then registers the handlers of each
 * format and requests the first ads. From there the full-screen formats run in a loop: a show ends
 * in a hidden or display-failed event, whose handler loads the next ad. StaticValue::isAdShowing
 * is raised by the show methods and lowered by the load methods, so the reload also marks the end
 * of the display.
 */
#include "game/services/MediationAdsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "game/core/Extentions.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/AnalyticsRevenueAds.h"
#include "game/services/StaticValue.h"

namespace ThirdPartySDK::Mediation {

namespace {

using engine::Delegate;

std::string_view CodeName(const ErrorInfo& error) {
  return Valdrin::EnumName(error.Code);
}

}  // namespace

// The exponent is capped at 6, which also bounds the power for long runs of failures: attempt 3
// gives 8, and attempt 7 gives 64 like attempt 6. Both callers raise their counter first, so the
// first failure waits 2 seconds, not 1.
float MediationAdsManager::RetryDelay(int retryAttempt) {
  return static_cast<float>(std::pow(2.0, std::min(6, retryAttempt)));
}

void MediationAdsManager::InitMediationSdk() {
  if (!sdk) return;
  // Added before InitializeSdk, so the event is not missed even if it is raised during that call.
  sdk->OnSdkInitializedEvent.Add(
      Delegate<void()>::Bind(this, &MediationAdsManager::OnSdkInitializedEvent));
  sdk->SetSdkKey(std::string(kSdkKey));
  sdk->InitializeSdk();
}

// The ad units are set up here, not in InitMediationSdk, because loads must wait until the SDK
// reports that it is ready. sdk is known to be set at this point, so the three methods use it
// without a check.
void MediationAdsManager::OnSdkInitializedEvent() {
  world().log().Info("Local mediation SDK initialized");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
}

void MediationAdsManager::InitializeInterstitialAds() {
  using Self = MediationAdsManager;
  MediationFormatEvents& e = sdk->Interstitial;
  e.OnAdLoadedEvent.Add(
      Delegate<void(std::string, AdInfo)>::Bind(this, &Self::OnInterstitialLoadedEvent));
  e.OnAdLoadFailedEvent.Add(
      Delegate<void(std::string, ErrorInfo)>::Bind(this, &Self::OnInterstitialLoadFailedEvent));
  e.OnAdDisplayFailedEvent.Add(Delegate<void(std::string, ErrorInfo, AdInfo)>::Bind(
      this, &Self::OnInterstitialDisplayFailedEvent));
  e.OnAdHiddenEvent.Add(
      Delegate<void(std::string, AdInfo)>::Bind(this, &Self::OnInterstitialHiddenEvent));
  e.OnAdRevenuePaidEvent.Add(
      Delegate<void(std::string, AdInfo)>::Bind(this, &Self::OnInterstitialRevenuePaidEvent));
  // The first load comes after all the handlers are added, so its result reaches them however soon
  // it arrives.
  LoadInterstitial();
}

void MediationAdsManager::InitializeRewardedAds() {
  using Self = MediationAdsManager;
  MediationFormatEvents& e = sdk->Rewarded;
  e.OnAdLoadedEvent.Add(
      Delegate<void(std::string, AdInfo)>::Bind(this, &Self::OnRewardedAdLoadedEvent));
  e.OnAdLoadFailedEvent.Add(
      Delegate<void(std::string, ErrorInfo)>::Bind(this, &Self::OnRewardedAdLoadFailedEvent));
  e.OnAdDisplayFailedEvent.Add(Delegate<void(std::string, ErrorInfo, AdInfo)>::Bind(
      this, &Self::OnRewardedAdDisplayFailedEvent));
  e.OnAdDisplayedEvent.Add(
      Delegate<void(std::string, AdInfo)>::Bind(this, &Self::OnRewardedAdDisplayedEvent));
  e.OnAdClickedEvent.Add(
      Delegate<void(std::string, AdInfo)>::Bind(this, &Self::OnRewardedAdClickedEvent));
  e.OnAdHiddenEvent.Add(
      Delegate<void(std::string, AdInfo)>::Bind(this, &Self::OnRewardedAdHiddenEvent));
  e.OnAdReceivedRewardEvent.Add(Delegate<void(std::string, Reward, AdInfo)>::Bind(
      this, &Self::OnRewardedAdReceivedRewardEvent));
  e.OnAdRevenuePaidEvent.Add(
      Delegate<void(std::string, AdInfo)>::Bind(this, &Self::OnRewardedAdRevenuePaidEvent));
  // Requested last for the same reason as the first interstitial: a quick success or failure must
  // find its handler, or the retry chain would not start.
  LoadRewardedAd();
}

void MediationAdsManager::InitializeBannerAds() {
  using Self = MediationAdsManager;
  MediationFormatEvents& e = sdk->Banner;
  e.OnAdLoadedEvent.Add(
      Delegate<void(std::string, AdInfo)>::Bind(this, &Self::OnBannerAdLoadedEvent));
  e.OnAdLoadFailedEvent.Add(
      Delegate<void(std::string, ErrorInfo)>::Bind(this, &Self::OnBannerAdLoadFailedEvent));
  e.OnAdClickedEvent.Add(
      Delegate<void(std::string, AdInfo)>::Bind(this, &Self::OnBannerAdClickedEvent));
  e.OnAdRevenuePaidEvent.Add(
      Delegate<void(std::string, AdInfo)>::Bind(this, &Self::OnBannerAdRevenuePaidEvent));
  // Created hidden; it shows on ShowBanner.
  sdk->CreateBanner(std::string(kBannerAdUnitId), bannerPosition);
  // The banner is addressed by its unit id, so it has to be created before its colour can be set.
  sdk->SetBannerBackgroundColor(std::string(kBannerAdUnitId), engine::Color::Black());
}

// The hidden and display-failed handlers do not lower isAdShowing themselves; they rely on this
// method to do it. Delayed retries pass through here as well. The flag is lowered even when sdk is
// null.
void MediationAdsManager::LoadInterstitial() {
  world().Get<StaticValue>().isAdShowing = false;
  if (sdk) sdk->LoadInterstitial(std::string(kInterstitialAdUnitId));
}

// Works as LoadInterstitial does and lowers the same shared flag, so the rewarded handlers also
// depend on this call to end the showing state.
void MediationAdsManager::LoadRewardedAd() {
  world().Get<StaticValue>().isAdShowing = false;
  if (sdk) sdk->LoadRewardedAd(std::string(kRewardedAdUnitId));
}

// When no ad is ready this returns without raising the flag or sending events, and the caller is
// not told.
void MediationAdsManager::ShowInterstitial(const std::string& placement) {
  if (!sdk || !sdk->IsInterstitialReady(std::string(kInterstitialAdUnitId))) return;
  // Raised before the show call: if the display failed during that call, the handler's reload
  // would lower the flag and it would stay lowered.
  world().Get<StaticValue>().isAdShowing = true;
  sdk->ShowInterstitial(std::string(kInterstitialAdUnitId), placement);
  AnalyticsEvents::AdInterShow(world());
  AnalyticsEvents::AfIntersDisplayed(world());
}

bool MediationAdsManager::IsRewardedAdReady() const {
  return sdk && sdk->IsRewardedAdReady(std::string(kRewardedAdUnitId));
}

// When no ad is ready, onReward is dropped without being called or stored, so a caller that needs
// to know should ask IsRewardedAdReady first.
void MediationAdsManager::ShowRewardedAd(const std::string& placement, Action onReward) {
  if (!IsRewardedAdReady()) return;
  world().Get<StaticValue>().isAdShowing = true;
  // Stored before the show call so that the reward event finds the action of this display and not
  // that of the previous one.
  onRewardAdReceived = std::move(onReward);
  // The placement goes with the show so the reward events are named by it.
  sdk->ShowRewardedAd(std::string(kRewardedAdUnitId), placement);
  AnalyticsEvents::AfRewardedDisplayed(world());
}

void MediationAdsManager::ShowBanner() {
  if (sdk) sdk->ShowBanner(std::string(kBannerAdUnitId));
}

void MediationAdsManager::HideBanner() {
  if (sdk) sdk->HideBanner(std::string(kBannerAdUnitId));
}

// ---- interstitial

void MediationAdsManager::OnInterstitialLoadedEvent(std::string, AdInfo) {
  world().log().Info("Interstitial loaded");
  interstitialRetryAttempt = 0;
  AnalyticsEvents::AdInterLoad(world());
  AnalyticsEvents::AfIntersApiCalled(world());
}

// The counter goes up before the delay is worked out: after two failures in a row it is 2 and the
// next load waits 4 seconds. The handler for a successful load sets it back to 0.
void MediationAdsManager::OnInterstitialLoadFailedEvent(std::string, ErrorInfo errorInfo) {
  ++interstitialRetryAttempt;
  world().log().Info("Interstitial failed to load with error code: {}", CodeName(errorInfo));
  Tessary::Utilities::Extentions::StartDelayAction(this, RetryDelay(interstitialRetryAttempt),
                                                   [this] { LoadInterstitial(); });
  AnalyticsEvents::AdInterFail(world(), errorInfo.Code);
}

// A display failure reloads at once and leaves the retry counter alone, since it says nothing
// about whether loads succeed. It reports the same AdInterFail event as a failed load.
void MediationAdsManager::OnInterstitialDisplayFailedEvent(std::string, ErrorInfo errorInfo,
                                                           AdInfo) {
  world().log().Info("Interstitial failed to display with error code: {}", CodeName(errorInfo));
  LoadInterstitial();
  AnalyticsEvents::AdInterFail(world(), errorInfo.Code);
}

void MediationAdsManager::OnInterstitialHiddenEvent(std::string, AdInfo) {
  world().log().Info("Interstitial dismissed");
  LoadInterstitial();
}

void MediationAdsManager::OnInterstitialRevenuePaidEvent(std::string, AdInfo adInfo) {
  world().log().Info("Interstitial revenue paid");
  AnalyticsRevenueAds::Send(world(), adInfo);
}

// ---- rewarded

void MediationAdsManager::OnRewardedAdLoadedEvent(std::string, AdInfo) {
  world().log().Info("Rewarded ad loaded");
  rewardedRetryAttempt = 0;
  AnalyticsEvents::AfRewardedApiCalled(world());
}

// Keeps its own counter, so interstitial failures do not lengthen the rewarded delay. Unlike the
// interstitial handler it only logs the failure and sends no analytics event.
void MediationAdsManager::OnRewardedAdLoadFailedEvent(std::string, ErrorInfo errorInfo) {
  ++rewardedRetryAttempt;
  world().log().Info("Rewarded ad failed to load with error code: {}", CodeName(errorInfo));
  Tessary::Utilities::Extentions::StartDelayAction(this, RetryDelay(rewardedRetryAttempt),
                                                   [this] { LoadRewardedAd(); });
}

void MediationAdsManager::OnRewardedAdDisplayFailedEvent(std::string, ErrorInfo errorInfo,
                                                         AdInfo adInfo) {
  world().log().Info("Rewarded ad failed to display with error code: {}", CodeName(errorInfo));
  LoadRewardedAd();
  // The placement comes from the AdInfo of the event, so the failure is filed under the placement
  // the SDK reports for it.
  AnalyticsEvents::AdsRewardFail(world(), adInfo.Placement, errorInfo.Code);
}

void MediationAdsManager::OnRewardedAdDisplayedEvent(std::string, AdInfo adInfo) {
  world().log().Info("Rewarded ad displayed");
  AnalyticsEvents::AdsRewardShow(world(), adInfo.Placement);
}

void MediationAdsManager::OnRewardedAdClickedEvent(std::string, AdInfo adInfo) {
  world().log().Info("Rewarded ad clicked");
  AnalyticsEvents::AdsRewardClick(world(), adInfo.Placement);
}

// Leaves onRewardAdReceived in place, so a reward event that arrives after the dismissal still
// finds its action.
void MediationAdsManager::OnRewardedAdHiddenEvent(std::string, AdInfo) {
  world().log().Info("Rewarded ad dismissed");
  LoadRewardedAd();
}

// The reward action runs before the analytics calls. An empty action is skipped, but the three
// events are still sent.
void MediationAdsManager::OnRewardedAdReceivedRewardEvent(std::string, Reward, AdInfo adInfo) {
  world().log().Info("Rewarded ad received reward");
  // A copy: the reward action may itself ask for the next rewarded ad.
  if (Action reward = onRewardAdReceived) reward();
  AnalyticsEvents::AdsRewardOffer(world(), adInfo.Placement);
  AnalyticsEvents::AdsRewardComplete(world(), adInfo.Placement);
  AnalyticsEvents::AfRewardedAdCompleted(world());
}

void MediationAdsManager::OnRewardedAdRevenuePaidEvent(std::string, AdInfo adInfo) {
  world().log().Info("Rewarded ad revenue paid");
  AnalyticsRevenueAds::Send(world(), adInfo);
}

// ---- banner

void MediationAdsManager::OnBannerAdLoadedEvent(std::string, AdInfo) {
  world().log().Info("Banner ad loaded");
}

// Only logs: this class neither counts banner failures nor schedules another banner load.
void MediationAdsManager::OnBannerAdLoadFailedEvent(std::string, ErrorInfo errorInfo) {
  world().log().Info("Banner ad failed to load with error code: {}", CodeName(errorInfo));
}

void MediationAdsManager::OnBannerAdClickedEvent(std::string, AdInfo) {
  world().log().Info("Banner ad clicked");
}

// All three formats report paid revenue through AnalyticsRevenueAds::Send, so a change there
// affects each of them.
void MediationAdsManager::OnBannerAdRevenuePaidEvent(std::string, AdInfo adInfo) {
  world().log().Info("Banner ad revenue paid");
  AnalyticsRevenueAds::Send(world(), adInfo);
}

}  // namespace ThirdPartySDK::Mediation
