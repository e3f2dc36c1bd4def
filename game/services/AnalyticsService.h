#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/System.h"
#include "game/services/sdk/AnalyticsSdk.h"

namespace engine {
class World;
}

namespace ThirdPartySDK {

// Facade of the analytics and install-attribution SDKs. Until real SDKs exist, each event is
// written as one JSON line to analytics.jsonl in the data folder (the folder of the on-disk
// preferences; in-memory worlds write no file) and kept in Sent() for tests. Attribution events
// are marked "kind": "attribution". Nothing is sent anywhere.
class AnalyticsService : public engine::Service, public Analytics::IAnalyticsSdk {
 public:
  using Value = std::variant<std::string, long long, double>;
  struct Parameter {
    std::string name;
    Value value;
  };
  enum class Kind { analytics, attribution };
  struct Event {
    Kind kind;
    std::string name;
    std::vector<Parameter> parameters;  // attribution values are texts
    friend bool operator==(const Event&, const Event&) = default;
  };
  friend bool operator==(const Parameter& a, const Parameter& b) {
    return a.name == b.name && a.value == b.value;
  }

  explicit AnalyticsService(engine::World& world);

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, std::string_view parameter, Value value);
  void LogEvent(std::string_view name, std::vector<Parameter> parameters);
  // An attribution in-app event with its text values.
  void SendAttributionEvent(std::string_view name,
                            const std::vector<std::pair<std::string, std::string>>& values = {});

  // An advertising revenue report to the attribution service, logged as the attribution event
  // "ad_revenue": the network, the mediation network kind, the amount and currency, then the extra
  // text values in their order.
  void LogAdRevenue(std::string_view networkName, std::string_view mediationNetwork, double revenue,
                    std::string_view currency,
                    const std::vector<std::pair<std::string, std::string>>& extras);

  // ---- set-up (IAnalyticsSdk); the dependency check answers `dependencies` after a moment.
  Analytics::DependencyStatus dependencies = Analytics::DependencyStatus::Available;
  void CheckAndFixDependenciesAsync(std::function<void(Analytics::DependencyStatus)> done) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
  void SetUserProperty(std::string_view name, std::string_view value) override {
    userProperties_[std::string(name)] = std::string(value);
  }
  void SetSessionTimeoutDuration(std::chrono::minutes timeout) override {
    sessionTimeout_ = timeout;
  }
  bool CollectionEnabled() const { return collectionEnabled_; }
  const std::map<std::string, std::string>& UserProperties() const { return userProperties_; }
  std::chrono::minutes SessionTimeout() const { return sessionTimeout_; }

  const std::vector<Event>& Sent() const { return sent_; }
  void ClearSent() { sent_.clear(); }
  // Where lines go; empty: no file. Set at start-up when the data folder is not the preferences'.
  void SetDataFolder(const std::filesystem::path& folder);
  const std::filesystem::path& FilePath() const { return filePath_; }

 private:
  void Record(Event event);

  engine::World& world_;
  std::vector<Event> sent_;
  std::filesystem::path filePath_;
  std::ofstream file_;
  bool collectionEnabled_ = false;
  std::map<std::string, std::string> userProperties_;
  std::chrono::minutes sessionTimeout_{30};
};

}  // namespace ThirdPartySDK
