#pragma once

#include <optional>
#include <string>

#include "game/services/AnalyticsService.h"

namespace ThirdPartySDK {

// The catalogue of the game's analytics and attribution events as data: for an event that was
// sent, whether its name and parameters are the catalogue's. The senders go through
// AnalyticsEvents; this is the independent description tests hold them to.
class AnalyticsCatalogue {
 public:
  // Empty when the event is in the catalogue with the right parameters; otherwise what is wrong.
  static std::optional<std::string> Check(const AnalyticsService::Event& event);
};

}  // namespace ThirdPartySDK
