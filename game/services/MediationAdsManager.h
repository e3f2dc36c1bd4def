#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "game/services/sdk/MediationSdk.h"

namespace ThirdPartySDK::Mediation {

// The wrapper over the ad mediation SDK: interstitial, rewarded and banner units, their loading
// with retries, and the log lines and analytics and attribution events of their events. Each
// full-screen unit keeps one ad loading or loaded at all times: a new load follows every dismissal
// and display failure, and a failed load is retried after 2, 4, 8, 16, 32, 64, 64, ... seconds
// of game time (the count resets only on a successful load).
class MediationAdsManager : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  // The key comes from the build (VALDRIN_MEDIATION_SDK_KEY); the local network needs none.
  static constexpr std::string_view kSdkKey = VALDRIN_MEDIATION_SDK_KEY;
  static constexpr std::string_view kInterstitialAdUnitId = "5c1a9e07b3d24f60";
  static constexpr std::string_view kRewardedAdUnitId = "8e4f21d6a09b7c35";
  static constexpr std::string_view kBannerAdUnitId = "2d7b60c4e8f1a953";

  // Set by the builder: the SDK (a World service, alive longer than this behaviour).
  IMediationSdk* sdk = nullptr;
  BannerPosition bannerPosition = BannerPosition::BottomCenter;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  // The reward action of the last rewarded display; stays until the next display replaces it.
  Action onRewardAdReceived;

  // Seconds before the retry that follows a failed load, by the failures counted so far.
  static float RetryDelay(int retryAttempt);

  void InitMediationSdk();
  void ShowInterstitial(const std::string& placement);
  bool IsRewardedAdReady() const;
  void ShowRewardedAd(const std::string& placement, Action onReward);
  void ShowBanner();
  void HideBanner();

  void LoadInterstitial();
  void LoadRewardedAd();

  void OnSdkInitializedEvent();
  void OnInterstitialLoadedEvent(std::string adUnitId, AdInfo adInfo);
  void OnInterstitialLoadFailedEvent(std::string adUnitId, ErrorInfo errorInfo);
  void OnInterstitialDisplayFailedEvent(std::string adUnitId, ErrorInfo errorInfo, AdInfo adInfo);
  void OnInterstitialHiddenEvent(std::string adUnitId, AdInfo adInfo);
  void OnInterstitialRevenuePaidEvent(std::string adUnitId, AdInfo adInfo);
  void OnRewardedAdLoadedEvent(std::string adUnitId, AdInfo adInfo);
  void OnRewardedAdLoadFailedEvent(std::string adUnitId, ErrorInfo errorInfo);
  void OnRewardedAdDisplayFailedEvent(std::string adUnitId, ErrorInfo errorInfo, AdInfo adInfo);
  void OnRewardedAdDisplayedEvent(std::string adUnitId, AdInfo adInfo);
  void OnRewardedAdClickedEvent(std::string adUnitId, AdInfo adInfo);
  void OnRewardedAdHiddenEvent(std::string adUnitId, AdInfo adInfo);
  void OnRewardedAdReceivedRewardEvent(std::string adUnitId, Reward reward, AdInfo adInfo);
  void OnRewardedAdRevenuePaidEvent(std::string adUnitId, AdInfo adInfo);
  void OnBannerAdLoadedEvent(std::string adUnitId, AdInfo adInfo);
  void OnBannerAdLoadFailedEvent(std::string adUnitId, ErrorInfo errorInfo);
  void OnBannerAdClickedEvent(std::string adUnitId, AdInfo adInfo);
  void OnBannerAdRevenuePaidEvent(std::string adUnitId, AdInfo adInfo);

 private:
  // Handlers are bound to this behaviour, so the SDK skips them once it is destroyed.
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
};

}  // namespace ThirdPartySDK::Mediation
