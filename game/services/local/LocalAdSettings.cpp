/*
 * Turns the JSON settings file into a LocalAdSettings, starting from the defaults and overwriting
 * a field only when its value passes the checks. Faults are gathered as text in the caller's list
 * and do not stop the rest of the object from being read. Nothing is logged or thrown for a bad
 * field, so the caller decides how to report the list.
 */
#include "game/services/local/LocalAdSettings.h"

#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"

namespace ThirdPartySDK::Local {

namespace {

// Matches case exactly: "appOpen" is a format, "appopen" is not.
std::optional<AdFormat> ParseFormat(std::string_view text) {
  if (text == "interstitial") return AdFormat::Interstitial;
  if (text == "rewarded") return AdFormat::Rewarded;
  if (text == "banner") return AdFormat::Banner;
  if (text == "appOpen") return AdFormat::AppOpen;
  return std::nullopt;
}

// Keeps the good entries of a list with bad ones: ["banner", "video"] adds Banner and reports
// "video". Repeated formats collapse in the set.
void ReadFormats(const nlohmann::json& value, const char* field, std::set<AdFormat>& into,
                 std::vector<std::string>& problems) {
  if (!value.is_array()) {
    problems.push_back(fmt::format("{}: expected a list of formats", field));
    return;
  }
  for (const auto& item : value) {
    auto format = item.is_string() ? ParseFormat(item.get<std::string>()) : std::nullopt;
    if (format)
      into.insert(*format);
    else
      problems.push_back(
          fmt::format("{}: {} is not a format (interstitial, rewarded, banner or appOpen)", field,
                      item.dump()));
  }
}

}  // namespace

std::optional<LocalAdSettings::Mode> LocalAdSettings::ParseMode(std::string_view text) {
  if (text == "on") return Mode::on;
  if (text == "off") return Mode::off;
  if (text == "fail") return Mode::fail;
  return std::nullopt;
}

LocalAdSettings LocalAdSettings::Load(const std::string& path, std::vector<std::string>& problems) {
  LocalAdSettings settings;
  std::error_code ec;
  // The error_code overload does not throw; a path that cannot be examined counts as missing and
  // gives the defaults without a problem.
  if (path.empty() || !std::filesystem::exists(path, ec)) return settings;
  nlohmann::json json;
  try {
    json = engine::LoadJsonFile(path);
  } catch (const std::exception& e) {
    problems.push_back(e.what());
    return settings;
  }
  if (!json.is_object()) {
    problems.push_back("expected an object");
    return settings;
  }
  for (const auto& [key, value] : json.items()) {
    if (key == "mode") {
      auto mode = value.is_string() ? ParseMode(value.get<std::string>()) : std::nullopt;
      if (mode)
        settings.mode = *mode;
      else
        problems.push_back(fmt::format("mode: {} is not on, off or fail", value.dump()));
    } else if (key == "fillRate") {
      // Both ends are allowed. A value of 1.5 is reported and fillRate stays at 1.0; it is not
      // clamped.
      if (value.is_number() && value.get<double>() >= 0 && value.get<double>() <= 1)
        settings.fillRate = value.get<double>();
      else
        problems.push_back(fmt::format("fillRate: {} is not a number from 0 to 1", value.dump()));
    } else if (key == "loadDelay") {
      // Zero and 60 are accepted, while 61 or a negative delay leaves the default 1.5 seconds.
      if (value.is_number() && value.get<double>() >= 0 && value.get<double>() <= 60)
        settings.loadDelay = value.get<float>();
      else
        problems.push_back(
            fmt::format("loadDelay: {} is not a number of seconds from 0 to 60", value.dump()));
    } else if (key == "failLoad") {
      ReadFormats(value, "failLoad", settings.failLoad, problems);
    } else if (key == "failDisplay") {
      ReadFormats(value, "failDisplay", settings.failDisplay, problems);
    } else if (key == "consentRequired" || key == "consentError") {
      if (value.is_boolean())
        (key == "consentRequired" ? settings.consentRequired : settings.consentError) =
            value.get<bool>();
      else
        problems.push_back(fmt::format("{}: {} is not true or false", key, value.dump()));
    } else {
      // Reported so that a misspelt key does not pass unnoticed; the remaining keys are still
      // read.
      problems.push_back(fmt::format("{}: unknown setting", key));
    }
  }
  return settings;
}

}  // namespace ThirdPartySDK::Local
