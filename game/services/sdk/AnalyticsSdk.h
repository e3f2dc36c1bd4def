/*
 * Declares the two interfaces through which the game talks to analytics and remote configuration,
 * with the small records and enums their answers use. Slow calls return at once and report through
 * a `done` callback, while Info and GetValue answer directly from what is held at that moment.
 * Fetching and activating are separate steps with separate answers, so a finished fetch is
 * followed by ActivateAsync before its values are meant to be read.
 */
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "game/config/EnumNames.h"

// The analytics and remote-configuration SDKs as GameServices uses them. Answers arrive later, on
// the game's main loop.
namespace ThirdPartySDK::Analytics {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};

class IAnalyticsSdk {
 public:
  virtual ~IAnalyticsSdk() = default;
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
  virtual void SetSessionTimeoutDuration(std::chrono::minutes timeout) = 0;
};

// How the fetch task itself ended; the reason for a failure is looked up in ConfigInfo.
enum class TaskOutcome { Completed, Faulted, Canceled };
enum class FetchStatus { Success, Failure, Pending };
enum class FailureReason { Invalid, Throttled, Error };

// Before a first fetch the status is Pending and both times are the clock's epoch, so neither time
// means anything until a fetch has set it.
struct ConfigInfo {
  using TimePoint = std::chrono::system_clock::time_point;
  FetchStatus LastFetchStatus = FetchStatus::Pending;
  FailureReason LastFetchFailureReason = FailureReason::Invalid;
  TimePoint ThrottledEndTime{};
  TimePoint FetchTime{};
};

// A remote value as text; BooleanValue reads "true", "1", "yes", "on" (any case) as true.
struct ConfigValue {
  std::string StringValue;
  bool BooleanValue() const;
};

class IRemoteConfigSdk {
 public:
  virtual ~IRemoteConfigSdk() = default;
  virtual void SetDefaultsAsync(std::map<std::string, std::string> defaults,
                                std::function<void()> done) = 0;
  virtual void FetchAsync(std::chrono::seconds cacheExpiration,
                          std::function<void(TaskOutcome)> done) = 0;
  virtual void ActivateAsync(std::function<void(bool activated)> done) = 0;
  virtual ConfigInfo Info() const = 0;
  virtual ConfigValue GetValue(std::string_view key) const = 0;
};

}  // namespace ThirdPartySDK::Analytics

namespace Valdrin {

template <>
struct EnumTraits<ThirdPartySDK::Analytics::DependencyStatus> {
  using S = ThirdPartySDK::Analytics::DependencyStatus;
  // The size is written out: a ninth entry would not compile, while a missing one would leave an
  // extra Available with an empty name. Change it together with the enum.
  static constexpr std::array<std::pair<S, std::string_view>, 8> entries{{
      {S::Available, "Available"},
      {S::UnavailableDisabled, "UnavailableDisabled"},
      {S::UnavailableInvalid, "UnavailableInvalid"},
      {S::UnavailableMissing, "UnavailableMissing"},
      {S::UnavailablePermission, "UnavailablePermission"},
      {S::UnavailableUpdating, "UnavailableUpdating"},
      {S::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
      {S::UnavailableOther, "UnavailableOther"},
  }};
};

}  // namespace Valdrin
