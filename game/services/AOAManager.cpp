/*
 * Keeps one app open ad loaded and shows it when the app returns to the foreground or when asked.
 * Control runs from consent to SDK start to loading, then through the ad's callbacks back to
 * loading once it closes or fails to show. Callbacks can arrive after the manager is gone, so each
 * holds a Ref and checks it first. The expiry and capping times, both on the wall clock, decide
 * whether an ad may appear by itself.
 */
#include "game/services/AOAManager.h"

#include "engine/core/Ref.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "game/services/StaticValue.h"

namespace ThirdPartySDK::AppOpen {

namespace {

// Builds an equal delegate on each call, which lets OnDestroy find and remove what was added
// elsewhere.
engine::Delegate<void(engine::AppState)> StateHandler(AOAManager* manager) {
  return engine::Delegate<void(engine::AppState)>::Bind(manager, &AOAManager::OnAppStateChanged);
}

}  // namespace

AOAManager::TimePoint AOAManager::Now() const {
  return world().Get<engine::WallClock>().Now();
}

void AOAManager::Awake() {
  world().Get<engine::AppStateNotifier>().AppStateChanged.Add(StateHandler(this));
}

void AOAManager::OnDestroy() {
  // Subscribed twice (on creation and once the SDK is ready), so both go.
  auto& changed = world().Get<engine::AppStateNotifier>().AppStateChanged;
  while (changed.Contains(StateHandler(this))) changed.Remove(StateHandler(this));
  DestroyAds();
}

// Does nothing without an SDK. InitializeAds relies on this check, since it uses `sdk` without
// testing it.
void AOAManager::InitAOA() {
  if (!sdk) return;
  engine::Ref<AOAManager> self = this;
  sdk->RequestConsentInfoUpdate([self](std::optional<std::string> error) {
    if (!self) return;
    // Ads initialise whatever the consent update says.
    self->InitializeAds();
    if (error) {
      self->world().log().Error("Consent information update failed: {}", *error);
      return;
    }
    self->sdk->LoadAndShowConsentFormIfRequired([self](std::optional<std::string> formError) {
      if (!self) return;
      if (formError) {
        self->world().log().Error("Consent form error: {}", *formError);
        return;
      }
      // Asked as the SDK expects; the answer changes nothing here.
      (void)self->sdk->CanRequestAds();
    });
  });
}

void AOAManager::InitializeAds() {
  // Both settings are made before Initialize, ahead of the first ad.
  sdk->SetPauseOnBackground(true);
  sdk->SetEventsOnMainThread(true);
  engine::Ref<AOAManager> self = this;
  sdk->Initialize([self] {
    if (!self) return;
    self->LoadAppOpenAd();
    self->world().Get<engine::AppStateNotifier>().AppStateChanged.Add(StateHandler(self.Get()));
  });
}

// Can be called repeatedly: after the reset, a second call returns at once.
void AOAManager::DestroyAds() {
  if (!appOpenAd) return;
  appOpenAd->Destroy();
  appOpenAd.reset();
}

void AOAManager::LoadAppOpenAd() {
  if (!sdk) return;
  // The old ad goes before the new request, so until the answer arrives there is no ad to show.
  DestroyAds();
  world().log().Info("Loading app open ad.");
  engine::Ref<AOAManager> self = this;
  std::string unit(isEnableTest ? kTestAdUnitId : kAppOpenAdUnitId);
  sdk->LoadAppOpenAd(unit, [self](std::shared_ptr<IAppOpenAd> ad, std::optional<AdError> error) {
    if (!self) return;
    // An ad counts as success even if an error comes with it, and neither means nothing to do.
    // Past this block `error` surely has a value, so it can be dereferenced.
    if (ad || !error) {
      if (!ad) return;
      self->world().log().Info("App open ad loaded with response : {}", ad->GetResponseInfo());
      // The lifetime counts from the moment of loading, not from the request.
      self->expireTime = self->Now() + kExpiry;
      self->appOpenAd = ad;
      self->RegisterEventHandlers(*ad);
      return;
    }
    self->world().log().Info("App open ad failed to load with error: {}",
                             Valdrin::EnumName(error->Code));
    // Retries at once, with the same unit. Starting from 1, two failures move the index to 2 and 3
    // and ask again; the third makes it 4, which resets it to 1 and stops until the next outside
    // call.
    ++self->tierIndex;
    if (self->tierIndex <= 3) {
      self->LoadAppOpenAd();
    } else {
      self->tierIndex = 1;
    }
  });
}

void AOAManager::RegisterEventHandlers(IAppOpenAd& ad) {
  engine::Ref<AOAManager> self = this;
  ad.OnAdPaid = [self](AdValue value) {
    if (self)
      self->world().log().Info("App open ad paid {0} {1}.", value.Value, value.CurrencyCode);
  };
  ad.OnAdImpressionRecorded = [self] {
    if (self) self->world().log().Info("App open ad recorded an impression.");
  };
  ad.OnAdClicked = [self] {
    if (self) self->world().log().Info("App open ad was clicked.");
  };
  ad.OnAdFullScreenContentOpened = [self] {
    if (self) self->world().log().Info("App open ad full screen content opened.");
  };
  ad.OnAdFullScreenContentClosed = [self] {
    if (self) self->OnAdClosed();
  };
  ad.OnAdFullScreenContentFailed = [self](AdError error) {
    if (!self) return;
    self->world().log().Info("App open ad failed to open full screen content with error: {}",
                             Valdrin::EnumName(error.Code));
    // Failing to open is handled like closing, so the waiting action still runs and a new ad is
    // requested.
    self->OnAdClosed();
  };
}

void AOAManager::OnAdClosed() {
  // A copy: the close action may ask for the next ad.
  if (Action close = onClose) close();
  LoadAppOpenAd();
}

// Needs a loaded ad that hasn't expired, a finished capping period and no other ad on screen.
bool AOAManager::IsAdAvailable() const {
  TimePoint now = Now();
  return appOpenAd && now < expireTime && now > cappingTime &&
         !world().Get<StaticValue>().isAdShowing;
}

void AOAManager::ShowAppOpenAd(Action onCloseAction) {
  // Stored before the checks so that it also replaces the action of an earlier show; a null one
  // clears it.
  onClose = std::move(onCloseAction);
  if (!appOpenAd || !appOpenAd->CanShowAd()) {
    // With no ad ready the action runs immediately, so the caller's flow goes on, and loading
    // starts for next time.
    if (Action close = onClose) close();
    LoadAppOpenAd();
    return;
  }
  world().log().Info("Showing app open ad.");
  appOpenAd->Show();
  // With a capping of 30, an ad shown at 12:00:00 holds back automatic ones through 12:00:30. Only
  // IsAdAvailable reads this, so direct calls aren't held back.
  cappingTime = Now() + std::chrono::seconds(capping);
}

void AOAManager::OnAppStateChanged(engine::AppState state) {
  if (!world().Get<StaticValue>().EnableAOA) return;
  world().log().Info("App State is {}", engine::AppStateName(state));
  // Only a return to the foreground shows an ad, and no action follows its closing.
  if (state == engine::AppState::Foreground && IsAdAvailable()) ShowAppOpenAd(nullptr);
}

}  // namespace ThirdPartySDK::AppOpen
