#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/AppState.h"
#include "engine/core/Behaviour.h"
#include "game/services/sdk/AppOpenSdk.h"

namespace ThirdPartySDK::AppOpen {

// The wrapper over the app-open ad SDK and its consent form. An app-open ad is shown from the
// loading screen (through AdManager::ShowAOA) and whenever the game returns to the foreground,
// while remote configuration enables it; it expires 4 hours after loading and cannot show again
// within `capping` seconds of the last one. A failed load is tried again at once, three attempts
// per series; the next series starts with the next show or close.
class AOAManager : public engine::Behaviour {
 public:
  using Action = std::function<void()>;
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr std::string_view kAppOpenAdUnitId = "local-app-open/7f3e9a2c";
  static constexpr std::string_view kTestAdUnitId = "local-app-open/test";
  static constexpr auto kExpiry = std::chrono::hours(4);

  // Set by the builder: the SDK (a World service, alive longer than this behaviour).
  IAppOpenSdk* sdk = nullptr;
  bool isEnableTest = false;
  int capping = 20;
  std::shared_ptr<IAppOpenAd> appOpenAd;
  Action onClose;
  int tierIndex = 1;
  TimePoint expireTime{};
  TimePoint cappingTime{};

  void InitAOA();
  void ShowAppOpenAd(Action onCloseAction);
  void DestroyAds();
  bool IsAdAvailable() const;
  void LoadAppOpenAd();
  void OnAppStateChanged(engine::AppState state);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void InitializeAds();
  void RegisterEventHandlers(IAppOpenAd& ad);
  void OnAdClosed();
  TimePoint Now() const;
};

}  // namespace ThirdPartySDK::AppOpen
