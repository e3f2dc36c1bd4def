/*
 * Serves configuration values from a JSON file in the fetch-then-activate manner of a remote
 * service. Fetch fills fetched_, ActivateAsync copies that to active_, and GetValue reads active_
 * first and then defaults_. Fetched values therefore have no effect until they are activated.
 * Callbacks are posted to the main loop queue, and info_ records how the latest fetch went.
 */
#include "game/services/local/LocalRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/MainLoopQueue.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"

namespace ThirdPartySDK {

namespace Analytics {

// Ignores case, so "Yes" is true. Anything not listed is false, including "1.0" and an empty text.
// The unsigned char parameter keeps tolower defined for bytes above 127.
bool ConfigValue::BooleanValue() const {
  std::string lower = StringValue;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return lower == "true" || lower == "1" || lower == "yes" || lower == "on" || lower == "t" ||
         lower == "y";
}

}  // namespace Analytics

namespace Local {

using Analytics::TaskOutcome;

LocalRemoteConfig::LocalRemoteConfig(engine::World& world) : world_(world) {}

std::string LocalRemoteConfig::FilePath() const {
  if (!path.empty()) return path;
  auto* prefs = world_.TryGet<engine::Preferences>();
  if (!prefs || prefs->Path().empty()) return {};
  return (std::filesystem::path(prefs->Path()).parent_path() / kFileName).string();
}

// Merges into the earlier defaults: the same key is overwritten and other keys stay. The values
// can be read at once; only done waits.
void LocalRemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults,
                                         std::function<void()> done) {
  for (auto& [key, value] : defaults) defaults_[key] = value;
  world_.Get<engine::MainLoopQueue>().Post(0.1f, std::move(done));
}

// The cache duration is ignored, so each call reads the file again after fetchDelay.
void LocalRemoteConfig::FetchAsync(std::chrono::seconds, std::function<void(TaskOutcome)> done) {
  info_.LastFetchStatus = Analytics::FetchStatus::Pending;
  world_.Get<engine::MainLoopQueue>().Post(fetchDelay, [this, done] {
    TaskOutcome outcome = Fetch();
    if (done) done(outcome);
  });
}

TaskOutcome LocalRemoteConfig::Fetch() {
  auto now = world_.Get<engine::WallClock>().Now();
  // A failed fetch leaves fetched_ and active_ alone, so values from an earlier fetch remain in
  // use.
  auto fail = [&](Analytics::FailureReason reason) {
    info_.LastFetchStatus = Analytics::FetchStatus::Failure;
    info_.LastFetchFailureReason = reason;
    if (reason == Analytics::FailureReason::Throttled)
      info_.ThrottledEndTime = now + std::chrono::hours(1);
    return TaskOutcome::Faulted;
  };
  if (answer == Answer::Throttled) return fail(Analytics::FailureReason::Throttled);
  if (answer == Answer::Error) return fail(Analytics::FailureReason::Error);

  std::string file = FilePath();
  std::error_code ec;
  std::map<std::string, std::string, std::less<>> values;
  // A missing file still counts as a successful fetch, with no values. Activating it clears the
  // active values, and GetValue falls back to the defaults.
  if (file.empty() || !std::filesystem::exists(file, ec)) {
    world_.log().Warning("Remote configuration: {} not found; the defaults stay",
                         file.empty() ? std::string(kFileName) : file);
  } else {
    nlohmann::json json;
    try {
      json = engine::LoadJsonFile(file);
      if (!json.is_object())
        throw std::runtime_error(file + ": expected an object of keys and values");
    } catch (const std::exception& e) {
      world_.log().Warning("Remote configuration: {}; the defaults stay", e.what());
      return fail(Analytics::FailureReason::Error);
    }
    for (const auto& [key, value] : json.items()) {
      // Texts are taken as they are because dump would put quotes round them. Numbers and booleans
      // go through dump: 0.5 becomes "0.5" and true becomes "true", which BooleanValue
      // understands.
      if (value.is_string())
        values[key] = value.get<std::string>();
      else if (value.is_boolean() || value.is_number())
        values[key] = value.dump();
      else
        world_.log().Warning(
            "Remote configuration: {}: {} is not a text, number or true/false; skipped", file, key);
    }
  }
  // Replaces the whole map, so a key removed from the file returns to its default after the next
  // activation.
  fetched_ = std::move(values);
  info_.LastFetchStatus = Analytics::FetchStatus::Success;
  info_.FetchTime = now;
  return TaskOutcome::Completed;
}

void LocalRemoteConfig::ActivateAsync(std::function<void(bool activated)> done) {
  // Compared before the copy, so a second activation without a new fetch reports false. The new
  // values apply at once, ahead of the callback.
  bool changed = active_ != fetched_;
  active_ = fetched_;
  world_.Get<engine::MainLoopQueue>().Post(0, [done, changed] {
    if (done) done(changed);
  });
}

// With a default of "10" and "20" in the file, this gives "10" until activation and "20" after it.
// A key found in neither map gives a default-constructed ConfigValue.
Analytics::ConfigValue LocalRemoteConfig::GetValue(std::string_view key) const {
  if (auto it = active_.find(key); it != active_.end()) return {it->second};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second};
  return {};
}

}  // namespace Local
}  // namespace ThirdPartySDK
