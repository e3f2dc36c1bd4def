/*
 * Turns analytics calls, attribution events and ad revenue reports into Event values that all pass
 * through Record, which writes a JSON line while file_ is open and then appends the event to
 * sent_. SetDataFolder alone opens and closes the file; the constructor calls it when the world
 * has preferences with a path, and a later call redirects output. A failed open leaves the service
 * running on the in-memory list alone.
 */
#include "game/services/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include "engine/core/MainLoopQueue.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"

namespace ThirdPartySDK {

AnalyticsService::AnalyticsService(engine::World& world) : world_(world) {
  if (auto* prefs = world.TryGet<engine::Preferences>(); prefs && !prefs->Path().empty())
    SetDataFolder(std::filesystem::path(prefs->Path()).parent_path());
}

void AnalyticsService::SetDataFolder(const std::filesystem::path& folder) {
  // The old stream has to be closed first, because opening a stream that is already open fails. A
  // successful open also clears any error state left by closing one that was not open.
  file_.close();
  filePath_.clear();
  if (folder.empty()) return;
  std::error_code ec;
  // The error code keeps this from throwing; a folder that could not be made shows up as the
  // failed open below.
  std::filesystem::create_directories(folder, ec);
  filePath_ = folder / "analytics.jsonl";
  file_.open(filePath_, std::ios::app | std::ios::binary);
  if (!file_) {
    world_.log().Warning("Analytics: cannot write {}; events are kept in memory only",
                         filePath_.string());
    filePath_.clear();
  }
}

void AnalyticsService::CheckAndFixDependenciesAsync(
    std::function<void(Analytics::DependencyStatus)> done) {
  // Copied at the time of the call, so changing `dependencies` during the 0.2 wait does not alter
  // this answer.
  Analytics::DependencyStatus status = dependencies;
  world_.Get<engine::MainLoopQueue>().Post(0.2f, [done, status] {
    if (done) done(status);
  });
}

void AnalyticsService::LogEvent(std::string_view name) {
  Record({Kind::analytics, std::string(name), {}});
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameter, Value value) {
  Record({Kind::analytics, std::string(name), {{std::string(parameter), std::move(value)}}});
}

void AnalyticsService::LogEvent(std::string_view name, std::vector<Parameter> parameters) {
  Record({Kind::analytics, std::string(name), std::move(parameters)});
}

void AnalyticsService::SendAttributionEvent(
    std::string_view name, const std::vector<std::pair<std::string, std::string>>& values) {
  Event e{Kind::attribution, std::string(name), {}};
  for (auto& [key, text] : values) e.parameters.push_back({key, text});
  Record(std::move(e));
}

void AnalyticsService::LogAdRevenue(
    std::string_view networkName, std::string_view mediationNetwork, double revenue,
    std::string_view currency, const std::vector<std::pair<std::string, std::string>>& extras) {
  Event e{Kind::attribution, "ad_revenue", {}};
  e.parameters.push_back({"monetizationNetwork", std::string(networkName)});
  e.parameters.push_back({"mediationNetwork", std::string(mediationNetwork)});
  e.parameters.push_back({"eventRevenue", revenue});
  e.parameters.push_back({"revenueCurrency", std::string(currency)});
  for (auto& [key, text] : extras) e.parameters.push_back({key, text});
  Record(std::move(e));
}

void AnalyticsService::Record(Event event) {
  if (file_.is_open()) {
    nlohmann::ordered_json line;
    line["kind"] = event.kind == Kind::analytics ? "analytics" : "attribution";
    line["name"] = event.name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A repeated parameter name overwrites the earlier one in the JSON object, while sent_ keeps
    // both entries.
    for (auto& p : event.parameters)
      std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    line["parameters"] = std::move(params);
    // One flushed line per event: a crash loses at most the event being written.
    file_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n'
          << std::flush;
  }
  // Moved last, since the JSON line above still reads the event.
  sent_.push_back(std::move(event));
}

}  // namespace ThirdPartySDK
