/*
 * Simulates an ad SDK with local screens, timers and seeded random draws. Mediation units move
 * from Empty through Loading and Ready to Showing, and closing the screen returns them to Empty.
 * Interstitial, rewarded and app-open ads share one screen slot, showing_, so they exclude one
 * another, while the banner has its own strip and flags. Loads and displays answer through After,
 * which posts to the World's main loop queue; clicks, rewards and closes come straight from the
 * screen's handlers. Mediation loads do nothing until InitializeSdk has completed, and app-open
 * loads need Initialize first.
 */
#include "game/services/local/LocalAdNetwork.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/MainLoopQueue.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/NavigationControls.h"
#include "engine/prefs/Preferences.h"
#include "game/core/Controls.h"

namespace ThirdPartySDK::Local {

// An app-open advertisement of the local network.
class LocalAppOpenAd : public IAppOpenAd {
 public:
  // Keeps references to the network and the sponsor, so both must outlive the ad. LoadAppOpenAd
  // passes a sponsor taken from kSponsors by reference, never a local copy.
  LocalAppOpenAd(LocalAdNetwork& network, const Sponsor& sponsor, std::string responseInfo,
                 std::int64_t micros)
      : network_(network),
        sponsor_(sponsor),
        responseInfo_(std::move(responseInfo)),
        micros_(micros) {}

  // An ad object is good for one Show. It also gives way to an interstitial or rewarded screen,
  // since FullScreenBusy looks at the slot all three formats share.
  bool CanShowAd() const override { return !destroyed_ && !shown_ && !network_.FullScreenBusy(); }
  void Show() override {
    if (!CanShowAd()) {
      auto failed = OnAdFullScreenContentFailed;
      network_.After(0, [failed] {
        if (failed)
          failed({ErrorCode::FullscreenAdNotReady, "The app open ad cannot be shown now"});
      });
      return;
    }
    // Set before the forced failure is tested, so an ad that fails to display is used up and
    // cannot be shown again.
    shown_ = true;
    if (network_.settings.failDisplay.contains(AdFormat::AppOpen)) {
      auto failed = OnAdFullScreenContentFailed;
      network_.After(0, [failed] {
        if (failed) failed({ErrorCode::AdDisplayFailed, "Forced display failure (ads.json)"});
      });
      return;
    }
    // Copies: the holder may destroy this ad from inside the closed handler.
    auto opened = OnAdFullScreenContentOpened;
    auto impression = OnAdImpressionRecorded;
    auto paid = OnAdPaid;
    auto clicked = OnAdClicked;
    auto closed = OnAdFullScreenContentClosed;
    std::int64_t micros = micros_;
    network_.OpenScreen(
        AdFormat::AppOpen, sponsor_,
        [clicked] {
          if (clicked) clicked();
        },
        nullptr,
        [closed] {
          if (closed) closed();
        });
    // Opened, impression and paid are posted in this order once the screen has been opened. The
    // lambda holds copies and does not touch this object, so it still works if the ad is gone by
    // then.
    network_.After(0, [opened, impression, paid, micros] {
      if (opened) opened();
      if (impression) impression();
      if (paid) paid({micros, "USD"});
    });
  }
  // Only blocks later shows. A screen that is already open stays up and reports through the
  // handlers copied in Show.
  void Destroy() override { destroyed_ = true; }
  std::string GetResponseInfo() const override { return responseInfo_; }

 private:
  LocalAdNetwork& network_;
  const Sponsor& sponsor_;
  std::string responseInfo_;
  std::int64_t micros_;
  bool destroyed_ = false;
  bool shown_ = false;
};

// The fixed seed makes fills and revenues repeat from run to run, provided the draws happen in the
// same order. An extra draw in LoadOutcome or Revenue shifts the results after it.
LocalAdNetwork::LocalAdNetwork(engine::World& world) : world_(world), random_(20261224u) {}

LocalAdNetwork::~LocalAdNetwork() = default;

// Finds the settings file beside the preferences file: preferences in data/ give data/ads.json.
// The whole settings object is replaced, so overrides such as a mode from the command line must be
// applied afterwards.
void LocalAdNetwork::LoadSettings() {
  auto* prefs = world_.TryGet<engine::Preferences>();
  if (!prefs || prefs->Path().empty()) return;
  std::string path =
      (std::filesystem::path(prefs->Path()).parent_path() / LocalAdSettings::kFileName).string();
  std::vector<std::string> problems;
  settings = LocalAdSettings::Load(path, problems);
  for (const auto& p : problems) world_.log().Warning("Ad network settings {}: {}", path, p);
}

void LocalAdNetwork::After(float seconds, std::function<void()> run) {
  world_.Get<engine::MainLoopQueue>().Post(seconds, std::move(run));
}

void LocalAdNetwork::EarlyUpdate() {
  if (!showing_ && !consent_) return;
  auto* input = world_.TryGet<engine::Input>();
  if (!input) return;
  namespace nav = engine::NavigationControls;
  // Read before the loop below consumes the presses. Back and Cancel try to close a sponsor
  // screen, but a consent form has to be answered, so there they are only swallowed. Pause closes
  // neither.
  bool back = input->GetButtonDown(nav::kCancel) || input->GetButtonDown(Valdrin::Controls::kBack);
  if (back && showing_) showing_->TryClose();
  for (auto name : {nav::kCancel, Valdrin::Controls::kBack, Valdrin::Controls::kPause})
    input->ConsumeButtonDown(name);
}

// ---- mediation

void LocalAdNetwork::InitializeSdk() {
  // Calls made during the start-up delay or after it are ignored, so OnSdkInitializedEvent fires
  // once. With mode off it does not fire and IsInitialized stays false.
  if (initialized_ || initializing_) return;
  if (settings.mode == LocalAdSettings::Mode::off) {
    world_.log().Info("Local ad network: advertising is off, the SDK does not start");
    return;
  }
  initializing_ = true;
  After(kInitDelay, [this] {
    initializing_ = false;
    initialized_ = true;
    OnSdkInitializedEvent.Invoke();
  });
}

// Interstitials take the default branch. App-open ads report through the handlers on their own
// object and do not pass through here.
MediationFormatEvents& LocalAdNetwork::EventsOf(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded:
      return Rewarded;
    case AdFormat::Banner:
      return Banner;
    default:
      return Interstitial;
  }
}

// The forced outcomes come first and use no random draw. Otherwise the draw lies from 0 up to but
// not including 1, and the ad fills when it is below fillRate: a rate of 1 always fills, 0 never
// does, and at 0.25 a draw of 0.3 gives NoFill.
std::optional<ErrorCode> LocalAdNetwork::LoadOutcome(AdFormat format) {
  if (settings.mode == LocalAdSettings::Mode::fail) return ErrorCode::NetworkError;
  if (settings.failLoad.contains(format)) return ErrorCode::AdLoadFailed;
  std::uniform_real_distribution<double> fill(0.0, 1.0);
  if (fill(random_) >= settings.fillRate) return ErrorCode::NoFill;
  return std::nullopt;
}

// Takes the sponsors in turn and wraps round at the end. The counter is shared by all formats, so
// a banner also moves on the sponsor the next interstitial gets.
const Sponsor& LocalAdNetwork::PickSponsor() {
  const Sponsor& s = kSponsors[nextSponsor_ % kSponsors.size()];
  ++nextSponsor_;
  return s;
}

double LocalAdNetwork::Revenue(AdFormat format) {
  // Plausible single-impression revenues in USD for a small game.
  auto range = [this](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random_);
  };
  switch (format) {
    case AdFormat::Rewarded:
      return range(0.008, 0.02);
    case AdFormat::Banner:
      return range(0.0002, 0.0008);
    case AdFormat::AppOpen:
      return range(0.003, 0.009);
    default:
      return range(0.004, 0.012);
  }
}

AdInfo LocalAdNetwork::MakeInfo(AdFormat format, const std::string& adUnitId) {
  return {"", std::string(kNetworkName), adUnitId, std::string(Valdrin::EnumName(format)),
          Revenue(format)};
}

void LocalAdNetwork::Load(AdFormat format, const std::string& adUnitId) {
  if (!initialized_) return;
  Unit& unit = units_[adUnitId];
  unit.format = format;
  // A unit that is loading, ready or showing ignores the request without an event, so one load
  // gives one answer.
  if (unit.state != UnitState::Empty) return;
  unit.state = UnitState::Loading;
  After(settings.loadDelay, [this, format, adUnitId] {
    Unit& u = units_[adUnitId];
    if (auto error = LoadOutcome(format)) {
      // The state is updated before the event is raised, here and on success below, so a failure
      // handler may call Load again at once and a loaded handler may show the ad straight away.
      u.state = UnitState::Empty;
      EventsOf(format).OnAdLoadFailedEvent.Invoke(
          adUnitId, ErrorInfo{*error, fmt::format("{}", Valdrin::EnumName(*error))});
      return;
    }
    u.state = UnitState::Ready;
    u.info = MakeInfo(format, adUnitId);
    EventsOf(format).OnAdLoadedEvent.Invoke(adUnitId, u.info);
  });
}

void LocalAdNetwork::LoadInterstitial(const std::string& adUnitId) {
  Load(AdFormat::Interstitial, adUnitId);
}
void LocalAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
  Load(AdFormat::Rewarded, adUnitId);
}

bool LocalAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
  auto it = units_.find(adUnitId);
  return it != units_.end() && it->second.format == AdFormat::Interstitial &&
         it->second.state == UnitState::Ready;
}

bool LocalAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
  auto it = units_.find(adUnitId);
  return it != units_.end() && it->second.format == AdFormat::Rewarded &&
         it->second.state == UnitState::Ready;
}

// Nothing in this class resets showing_; the slot is free again once the Ref itself tests false.
bool LocalAdNetwork::FullScreenBusy() const {
  return static_cast<bool>(showing_);
}

void LocalAdNetwork::OpenScreen(AdFormat format, const Sponsor& sponsor,
                                std::function<void()> onClick, std::function<void()> onReward,
                                std::function<void()> onClose) {
  SponsorScreen* screen = SponsorScreen::Open(world_, format, sponsor);
  screen->onClick = std::move(onClick);
  screen->onReward = std::move(onReward);
  screen->onClose = std::move(onClose);
  showing_ = screen;
}

void LocalAdNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
  ShowFullScreen(adUnitId, placement);
}

void LocalAdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
  ShowFullScreen(adUnitId, placement);
}

void LocalAdNetwork::ShowFullScreen(const std::string& adUnitId, const std::string& placement) {
  auto it = units_.find(adUnitId);
  // An ad unit that was never loaded gets no event at all, unlike a known unit that is not ready.
  if (it == units_.end()) return;
  Unit& unit = it->second;
  AdFormat format = unit.format;
  AdInfo info = unit.info;
  info.Placement = placement;
  // The message is kept as a bare pointer until the posted call runs, so pass string literals
  // only.
  auto fail = [this, format, adUnitId, info](ErrorCode code, const char* message) {
    After(0, [this, format, adUnitId, info, code, message] {
      EventsOf(format).OnAdDisplayFailedEvent.Invoke(adUnitId, ErrorInfo{code, message}, info);
    });
  };
  if (unit.state != UnitState::Ready)
    return fail(ErrorCode::FullscreenAdNotReady, "The ad is not loaded");
  // The unit stays Ready here, so the same ad can be shown after the other one closes. The forced
  // failure below empties it instead, and a new load is needed.
  if (FullScreenBusy()) return fail(ErrorCode::FullscreenAdAlreadyShowing, "Another ad is showing");
  if (settings.failDisplay.contains(format)) {
    unit.state = UnitState::Empty;
    return fail(ErrorCode::AdDisplayFailed, "Forced display failure (ads.json)");
  }
  unit.state = UnitState::Showing;
  MediationFormatEvents& events = EventsOf(format);
  auto onClick = [this, format, adUnitId, info] {
    EventsOf(format).OnAdClickedEvent.Invoke(adUnitId, info);
  };
  // Stays empty for interstitials, so their screen is given no reward handler.
  std::function<void()> onReward;
  if (format == AdFormat::Rewarded)
    onReward = [this, adUnitId, info] {
      Rewarded.OnAdReceivedRewardEvent.Invoke(adUnitId, Reward{"reward", 1}, info);
    };
  auto onClose = [this, format, adUnitId, info] {
    // Emptied before the hidden event, because handlers commonly load the next ad from there and
    // Load ignores a unit that is still Showing.
    units_[adUnitId].state = UnitState::Empty;
    EventsOf(format).OnAdHiddenEvent.Invoke(adUnitId, info);
  };
  OpenScreen(format, PickSponsor(), onClick, onReward, onClose);
  // Displayed comes before revenue paid. Holding the reference is fine because EventsOf returns
  // members of the network, not temporaries.
  After(0, [&events, adUnitId, info] {
    events.OnAdDisplayedEvent.Invoke(adUnitId, info);
    events.OnAdRevenuePaidEvent.Invoke(adUnitId, info);
  });
}

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  // One banner strip exists at a time: further calls are ignored, even for another ad unit.
  if (!initialized_ || banner_) return;
  bannerUnit_ = adUnitId;
  banner_ = BannerStrip::Create(world_, PickSponsor(), position, 0x000000);
  engine::Ref<BannerStrip> ref = banner_;
  banner_->onClick = [this] { Banner.OnAdClickedEvent.Invoke(bannerUnit_, bannerInfo_); };
  After(settings.loadDelay, [this, adUnitId] {
    if (auto error = LoadOutcome(AdFormat::Banner)) {
      Banner.OnAdLoadFailedEvent.Invoke(adUnitId,
                                        ErrorInfo{*error, std::string(Valdrin::EnumName(*error))});
      return;
    }
    bannerLoaded_ = true;
    bannerInfo_ = MakeInfo(AdFormat::Banner, adUnitId);
    Banner.OnAdLoadedEvent.Invoke(adUnitId, bannerInfo_);
    // Carries out a ShowBanner that came before the ad did. With a loadDelay of 1.5, a call at 0.5
    // seconds only sets bannerWanted_, and the strip is activated here at 1.5. The flag is read
    // after the loaded event, so a handler that hides the banner is respected, and one that
    // already showed it makes this call do nothing.
    if (bannerWanted_) ShowBanner(adUnitId);
  });
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
  if (!banner_ || adUnitId != bannerUnit_) return;
  // Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. Red 1, green 0.5
  // and blue 0 pack into 0xFF8000.
  auto byte = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  banner_->SetBackground((byte(color.r) << 16) | (byte(color.g) << 8) | byte(color.b));
}

bool LocalAdNetwork::BannerVisible() const {
  return banner_ && banner_->gameObject().activeSelf();
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId) {
  if (!banner_ || adUnitId != bannerUnit_) return;
  bannerWanted_ = true;
  // A banner without an ad stays hidden; it shows once one loads.
  if (!bannerLoaded_ || BannerVisible()) return;
  banner_->gameObject().SetActive(true);
  ScheduleBannerRevenue(++bannerShowing_);
}

// Each showing has its own number, which ends the revenue chain of an earlier one. Show makes it
// 1, hide 2 and show again 3, so a refresh still waiting with 1 stops even though the banner is
// visible, and two chains never pay side by side.
void LocalAdNetwork::ScheduleBannerRevenue(std::uint64_t showing) {
  After(0, [this, showing] {
    if (showing != bannerShowing_ || !BannerVisible()) return;
    bannerInfo_.Revenue = Revenue(AdFormat::Banner);
    Banner.OnAdRevenuePaidEvent.Invoke(bannerUnit_, bannerInfo_);
    // Each refresh of a visible banner is a new impression.
    After(kBannerRefreshSeconds, [this, showing] {
      if (showing == bannerShowing_ && BannerVisible()) ScheduleBannerRevenue(showing);
    });
  });
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId) {
  if (!banner_ || adUnitId != bannerUnit_) return;
  bannerWanted_ = false;
  // Makes refreshes already in the queue out of date.
  ++bannerShowing_;
  banner_->gameObject().SetActive(false);
}

// ---- app-open and consent

void LocalAdNetwork::RequestConsentInfoUpdate(FormDone onComplete) {
  // Tests that the key exists, not its value, so a stored refusal (0) also counts as an answer and
  // the form is not shown again. The need for consent is set at once, before the delayed callback,
  // and also when that callback reports an error.
  bool answered = world_.Get<engine::Preferences>().HasKey(std::string(kConsentKey));
  consentNeeded_ = settings.consentRequired && !answered;
  bool error = settings.consentError;
  After(kConsentDelay, [onComplete, error] {
    if (onComplete)
      onComplete(error ? std::optional<std::string>("Consent information could not be updated")
                       : std::nullopt);
  });
}

void LocalAdNetwork::LoadAndShowConsentFormIfRequired(FormDone onDismissed) {
  // With no answer needed, or a form already open, the caller is told it is done without an error
  // and no second form opens.
  if (!consentNeeded_ || consent_) {
    After(0, [onDismissed] {
      if (onDismissed) onDismissed(std::nullopt);
    });
    return;
  }
  ConsentForm* form = ConsentForm::Open(world_);
  consent_ = form;
  form->onAnswer = [this, onDismissed](bool consented) {
    world_.Get<engine::Preferences>().SetInt(std::string(kConsentKey), consented ? 1 : 0);
    consentNeeded_ = false;
    if (onDismissed) onDismissed(std::nullopt);
  };
}

// True as well before the first consent update and after a refusal: only a required answer that is
// still outstanding holds ads back.
bool LocalAdNetwork::CanRequestAds() const {
  return !consentNeeded_;
}

// Separate from InitializeSdk: each side has its own flag, and starting one does not start the
// other. With mode off, onComplete is not called.
void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
  if (settings.mode == LocalAdSettings::Mode::off) return;
  After(kInitDelay, [this, onComplete] {
    appOpenInitialized_ = true;
    if (onComplete) onComplete();
  });
}

void LocalAdNetwork::LoadAppOpenAd(const std::string& adUnitId, LoadDone onComplete) {
  if (!appOpenInitialized_) {
    After(0, [onComplete] {
      if (onComplete)
        onComplete(nullptr, AdError{ErrorCode::Unspecified, "The SDK is not initialised"});
    });
    return;
  }
  After(settings.loadDelay, [this, adUnitId, onComplete] {
    if (auto error = LoadOutcome(AdFormat::AppOpen)) {
      if (onComplete) onComplete(nullptr, AdError{*error, std::string(Valdrin::EnumName(*error))});
      return;
    }
    const Sponsor& sponsor = PickSponsor();
    // Converts dollars to millionths and drops the fraction: 0.0051239 becomes 5123.
    auto micros = static_cast<std::int64_t>(Revenue(AdFormat::AppOpen) * 1e6);
    std::string response = fmt::format("{{ network: \"{}\", sponsor: \"{}\", unit: \"{}\" }}",
                                       kNetworkName, sponsor.name, adUnitId);
    if (onComplete)
      onComplete(std::make_shared<LocalAppOpenAd>(*this, sponsor, response, micros), std::nullopt);
  });
}

}  // namespace ThirdPartySDK::Local
