#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/services/sdk/AdTypes.h"

namespace ThirdPartySDK {

// One loaded app-open advertisement. Its events are set by the holder after loading.
class IAppOpenAd {
 public:
  virtual ~IAppOpenAd() = default;

  std::function<void(AdValue)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdClicked;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(AdError)> OnAdFullScreenContentFailed;

  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  virtual std::string GetResponseInfo() const = 0;
};

// The app-open ad SDK and its user-consent form, as AOAManager uses them. Completions arrive later,
// on the game's main loop.
class IAppOpenSdk {
 public:
  using FormDone = std::function<void(std::optional<std::string> formError)>;
  using LoadDone =
      std::function<void(std::shared_ptr<IAppOpenAd> ad, std::optional<AdError> error)>;

  virtual ~IAppOpenSdk() = default;

  // Consent information update with default parameters; the error text when it failed.
  virtual void RequestConsentInfoUpdate(FormDone onComplete) = 0;
  // Shows the consent form when the update said it is required; completes when it is dismissed.
  virtual void LoadAndShowConsentFormIfRequired(FormDone onDismissed) = 0;
  virtual bool CanRequestAds() const = 0;

  virtual void SetPauseOnBackground(bool pause) = 0;
  virtual void SetEventsOnMainThread(bool mainThread) = 0;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual void LoadAppOpenAd(const std::string& adUnitId, LoadDone onComplete) = 0;
};

}  // namespace ThirdPartySDK
