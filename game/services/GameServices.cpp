/*
 * Runs the SDK start-up as a chain of callbacks: dependency check, analytics settings, remote
 * defaults, fetch, activation, and finally the copy of the switch into StaticValue. Each step
 * starts the next one from its completion callback, so a step that fails or never answers ends the
 * chain and leaves EnableAOA as it was. The callbacks hold a Ref and test it first, because this
 * behaviour may be destroyed while a request is under way.
 */
#include "game/services/GameServices.h"

#include <chrono>
#include <ctime>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/services/StaticValue.h"

namespace ThirdPartySDK::Analytics {

namespace {

std::string TimeText(ConfigInfo::TimePoint time) {
  // Flooring to whole seconds keeps %S from printing a fraction: 12:00:05.750 becomes "12:00:05
  // UTC".
  return fmt::format("{:%Y-%m-%d %H:%M:%S} UTC", std::chrono::floor<std::chrono::seconds>(time));
}

}  // namespace

void GameServices::Start() {
  // Without analytics the chain never begins, so remote configuration is not set up either, even
  // when remoteConfig is set.
  if (!analytics) return;
  engine::Ref<GameServices> self = this;
  analytics->CheckAndFixDependenciesAsync([self](DependencyStatus status) {
    if (!self) return;
    self->dependencyStatus = status;
    if (status == DependencyStatus::Available) {
      self->InitializeAnalytics();
    } else {
      self->world().log().Error("Could not resolve all analytics dependencies: {}",
                                Valdrin::EnumName(status));
    }
  });
}

void GameServices::InitializeAnalytics() {
  engine::Log& log = world().log();
  log.Info("Enabling data collection.");
  analytics->SetAnalyticsCollectionEnabled(true);
  log.Info("Set user properties.");
  analytics->SetUserProperty("paying_type", "paying_type");
  analytics->SetUserProperty("level", "level");
  analytics->SetSessionTimeoutDuration(std::chrono::minutes(30));
  if (!remoteConfig) return;
  engine::Ref<GameServices> self = this;
  remoteConfig->SetDefaultsAsync({{aoaKey, "false"}}, [self] {
    if (!self) return;
    self->world().log().Info("RemoteConfig configured and ready!");
    // Set once the defaults are in place and before the fetch, so it says nothing about fetched
    // values. It stays false when remoteConfig is null.
    self->analyticsInitialized_ = true;
    self->FetchDataAsync();
  });
}

void GameServices::FetchDataAsync() {
  world().log().Info("Fetching data...");
  engine::Ref<GameServices> self = this;
  remoteConfig->FetchAsync(std::chrono::seconds(0), [self](TaskOutcome task) {
    if (self) self->FetchComplete(task);
  });
}

// The task outcome only picks a log line. What happens next depends on LastFetchStatus, so
// activation follows a Success status whatever the outcome passed in.
void GameServices::FetchComplete(TaskOutcome task) {
  engine::Log& log = world().log();
  switch (task) {
    case TaskOutcome::Canceled:
      log.Info("Fetch canceled.");
      break;
    case TaskOutcome::Faulted:
      log.Info("Fetch encountered an error.");
      break;
    case TaskOutcome::Completed:
      log.Info("Fetch completed successfully!");
      break;
  }
  ConfigInfo info = remoteConfig->Info();
  switch (info.LastFetchStatus) {
    case FetchStatus::Success: {
      engine::Ref<GameServices> self = this;
      // `info` is captured by value because the callback may run after this method has returned.
      // The bool result is ignored, so the switch is read either way.
      remoteConfig->ActivateAsync([self, info](bool) {
        if (!self) return;
        self->world().log().Info("Remote data loaded and ready (last fetch time {}).",
                                 TimeText(info.FetchTime));
        self->SetRemoteData();
      });
      break;
    }
    case FetchStatus::Failure:
      if (info.LastFetchFailureReason == FailureReason::Throttled)
        log.Info("Fetch throttled until {}", TimeText(info.ThrottledEndTime));
      else
        log.Info("Fetch failed for unknown reason");
      break;
    case FetchStatus::Pending:
      log.Info("Latest Fetch call still pending.");
      break;
  }
}

void GameServices::SetRemoteData() {
  ConfigValue value = remoteConfig->GetValue(aoaKey);
  world().log().Info("{}{}", aoaKey, value.StringValue);
  world().Get<StaticValue>().EnableAOA = value.BooleanValue();
}

}  // namespace ThirdPartySDK::Analytics
