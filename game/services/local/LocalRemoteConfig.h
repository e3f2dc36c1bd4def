#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/System.h"
#include "game/services/sdk/AnalyticsSdk.h"

namespace engine {
class World;
}

namespace ThirdPartySDK::Local {

// The remote configuration of the desktop game: a fetch reads remote-config.json of the data
// folder ({"config_AOA": true}) and answers `fetchDelay` seconds later, like a network answer.
// A missing file fetches nothing (the defaults stay), with a warning; a file that cannot be read
// or is not an object of plain values fails the fetch, with a warning naming the fault. Nothing
// leaves the machine.
class LocalRemoteConfig : public engine::Service, public Analytics::IRemoteConfigSdk {
 public:
  enum class Answer { FromFile, Throttled, Error };

  explicit LocalRemoteConfig(engine::World& world);

  static constexpr std::string_view kFileName = "remote-config.json";
  // Where the file is read; empty: the data folder of the on-disk preferences (none in memory).
  std::string path;
  float fetchDelay = 1.0f;
  // How the next fetches end: read the file, or fail as the service would when throttled or down.
  Answer answer = Answer::FromFile;

  void SetDefaultsAsync(std::map<std::string, std::string> defaults,
                        std::function<void()> done) override;
  void FetchAsync(std::chrono::seconds cacheExpiration,
                  std::function<void(Analytics::TaskOutcome)> done) override;
  void ActivateAsync(std::function<void(bool activated)> done) override;
  Analytics::ConfigInfo Info() const override { return info_; }
  Analytics::ConfigValue GetValue(std::string_view key) const override;

 private:
  Analytics::TaskOutcome Fetch();
  std::string FilePath() const;

  engine::World& world_;
  std::map<std::string, std::string, std::less<>> defaults_;
  std::map<std::string, std::string, std::less<>> fetched_;
  std::map<std::string, std::string, std::less<>> active_;
  Analytics::ConfigInfo info_;
};

}  // namespace ThirdPartySDK::Local
