#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/sdk/AdTypes.h"

namespace ThirdPartySDK::Local {

// How the local ad network behaves: `ads.json` in the data folder, then `--ads MODE` on top.
//   on    ads load after `loadDelay` seconds, filled at `fillRate`, and show as sponsor screens;
//   off   advertising is switched off: the network never starts, so nothing loads or shows;
//   fail  every load fails with NetworkError, so the retries and their back-off run.
// `failLoad` and `failDisplay` force the load or the display of single formats to fail.
struct LocalAdSettings {
  enum class Mode { on, off, fail };

  Mode mode = Mode::on;
  double fillRate = 1.0;
  float loadDelay = 1.5f;
  std::set<AdFormat> failLoad;
  std::set<AdFormat> failDisplay;
  // The player is in a region where the consent form must be shown (once; the answer is kept).
  bool consentRequired = false;
  // The consent information update fails (ads still initialise).
  bool consentError = false;

  static constexpr std::string_view kFileName = "ads.json";

  // Reads the settings file. A missing file gives the defaults; each bad field is named in
  // `problems` and keeps its default; a file that is not JSON gives the defaults and one problem.
  static LocalAdSettings Load(const std::string& path, std::vector<std::string>& problems);
  static std::optional<Mode> ParseMode(std::string_view text);
};

}  // namespace ThirdPartySDK::Local
