#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "game/services/sdk/AnalyticsSdk.h"

namespace ThirdPartySDK::Analytics {

// Starts the analytics and remote-configuration SDKs on its first frame and applies the remote
// switch "config_AOA" (app-open advertising, default false) to StaticValue::EnableAOA. Until a
// fetch succeeds the switch stays false, so a first start without the service shows no app-open
// ad. The switch is read once per run.
class GameServices : public engine::Behaviour {
 public:
  // Set by the builder: the two SDKs (World services, alive longer than this behaviour).
  IAnalyticsSdk* analytics = nullptr;
  IRemoteConfigSdk* remoteConfig = nullptr;

  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
  std::string aoaKey = "config_AOA";

  bool IsAnalyticsInitialized() const { return analyticsInitialized_; }

  void InitializeAnalytics();
  void FetchDataAsync();
  void FetchComplete(TaskOutcome task);
  void SetRemoteData();

 protected:
  void Start() override;

 private:
  bool analyticsInitialized_ = false;
};

}  // namespace ThirdPartySDK::Analytics
