#pragma once

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "game/services/local/LocalAdSettings.h"
#include "game/services/local/SponsorScreen.h"
#include "game/services/sdk/AppOpenSdk.h"
#include "game/services/sdk/MediationSdk.h"

namespace engine {
class World;
}

namespace ThirdPartySDK::Local {

class LocalAppOpenAd;

// The ad network of the desktop game, standing in for the mediation SDK and the app-open SDK with
// its consent form. Nothing leaves the machine: "loading" waits `loadDelay` seconds on the World's
// unscaled clock (fixed frames in headless runs and tests, so runs repeat exactly) and fills at
// `fillRate` from a generator of its own, so ads never disturb the game's seeded random numbers.
// Every answer is delivered through the World's MainLoopQueue, like an SDK told to call back on
// the game's thread. Full-screen ads show as SponsorScreen; while one is up it takes the Back,
// Cancel and Pause presses, so they never reach the windows beneath.
class LocalAdNetwork : public engine::System, public IMediationSdk, public IAppOpenSdk {
 public:
  explicit LocalAdNetwork(engine::World& world);
  ~LocalAdNetwork() override;

  LocalAdSettings settings;

  // ads.json of the data folder (the folder of the on-disk preferences); problems are logged as
  // warnings. In-memory worlds keep the defaults.
  void LoadSettings();

  // ---- IMediationSdk
  void SetSdkKey(std::string key) override { sdkKey_ = std::move(key); }
  void InitializeSdk() override;
  bool IsInitialized() const override { return initialized_; }
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) const override;
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;
  void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;

  // ---- IAppOpenSdk
  void RequestConsentInfoUpdate(FormDone onComplete) override;
  void LoadAndShowConsentFormIfRequired(FormDone onDismissed) override;
  bool CanRequestAds() const override;
  void SetPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
  void SetEventsOnMainThread(bool mainThread) override { eventsOnMainThread_ = mainThread; }
  void Initialize(std::function<void()> onComplete) override;
  void LoadAppOpenAd(const std::string& adUnitId, LoadDone onComplete) override;

  // ---- what is on screen
  SponsorScreen* Showing() const { return showing_.Get(); }
  BannerStrip* BannerOnScreen() const { return banner_.Get(); }
  ConsentForm* Consent() const { return consent_.Get(); }
  bool BannerVisible() const;

  static constexpr std::string_view kConsentKey = "LocalAdNetwork.consent";
  static constexpr float kConsentDelay = 0.3f;
  static constexpr float kInitDelay = 0.5f;
  static constexpr float kBannerRefreshSeconds = 30;

  int Order() const override { return -60; }
  void EarlyUpdate() override;

 private:
  friend class LocalAppOpenAd;
  enum class UnitState { Empty, Loading, Ready, Showing };
  struct Unit {
    AdFormat format = AdFormat::Interstitial;
    UnitState state = UnitState::Empty;
    AdInfo info;
  };

  void After(float seconds, std::function<void()> run);
  void Load(AdFormat format, const std::string& adUnitId);
  // The outcome of a load by the settings: none when the ad fills.
  std::optional<ErrorCode> LoadOutcome(AdFormat format);
  AdInfo MakeInfo(AdFormat format, const std::string& adUnitId);
  double Revenue(AdFormat format);
  const Sponsor& PickSponsor();
  bool FullScreenBusy() const;
  void ShowFullScreen(const std::string& adUnitId, const std::string& placement);
  void OpenScreen(AdFormat format, const Sponsor& sponsor, std::function<void()> onClick,
                  std::function<void()> onReward, std::function<void()> onClose);
  MediationFormatEvents& EventsOf(AdFormat format);
  void ScheduleBannerRevenue(std::uint64_t showing);

  engine::World& world_;
  std::string sdkKey_;
  bool initializing_ = false;
  bool initialized_ = false;
  bool appOpenInitialized_ = false;
  bool pauseOnBackground_ = false;
  bool eventsOnMainThread_ = false;
  bool consentNeeded_ = false;
  std::map<std::string, Unit> units_;
  std::mt19937 random_;
  size_t nextSponsor_ = 0;
  engine::Ref<SponsorScreen> showing_;
  engine::Ref<BannerStrip> banner_;
  engine::Ref<ConsentForm> consent_;
  std::string bannerUnit_;
  AdInfo bannerInfo_;
  bool bannerLoaded_ = false;
  bool bannerWanted_ = false;
  std::uint64_t bannerShowing_ = 0;
};

}  // namespace ThirdPartySDK::Local
