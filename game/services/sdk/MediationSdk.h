/*
 * Describes the ad mediation SDK as plain requests plus events: loads and shows return nothing,
 * and their results come back through the event set of the format concerned. Listeners therefore
 * have to be attached before the request whose answer they need. The three formats share one event
 * type, and the unit identifier in each event tells which advertisement it is about.
 */
#pragma once

#include <string>

#include "engine/core/Multicast.h"
#include "engine/render/Color.h"
#include "game/services/sdk/AdTypes.h"

namespace ThirdPartySDK {

// The events of one advertising format of the mediation SDK. Each carries the unit identifier.
struct MediationFormatEvents {
  engine::Multicast<std::string, AdInfo> OnAdLoadedEvent;
  // A failed load has no advertisement to describe, so only the error comes with the unit; a
  // failed display below carries both records.
  engine::Multicast<std::string, ErrorInfo> OnAdLoadFailedEvent;
  engine::Multicast<std::string, ErrorInfo, AdInfo> OnAdDisplayFailedEvent;
  engine::Multicast<std::string, AdInfo> OnAdDisplayedEvent;
  engine::Multicast<std::string, AdInfo> OnAdClickedEvent;
  engine::Multicast<std::string, AdInfo> OnAdHiddenEvent;
  // Separate from the hidden event, so closing an advertisement does not by itself mean a reward.
  engine::Multicast<std::string, Reward, AdInfo> OnAdReceivedRewardEvent;
  engine::Multicast<std::string, AdInfo> OnAdRevenuePaidEvent;
};

// The ad mediation SDK as MediationAdsManager uses it. Answers arrive later, on the game's main
// loop, through the events.
class IMediationSdk {
 public:
  virtual ~IMediationSdk() = default;

  engine::Multicast<> OnSdkInitializedEvent;
  MediationFormatEvents Interstitial;
  MediationFormatEvents Rewarded;
  MediationFormatEvents Banner;

  virtual void SetSdkKey(std::string key) = 0;
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;

  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  // Asks about one unit, so readiness of another unit says nothing here.
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;

  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
};

}  // namespace ThirdPartySDK
