#pragma once

#include <string_view>

#include "game/services/sdk/AdTypes.h"

namespace engine {
class World;
}

namespace ThirdPartySDK {

// Turns one advertising revenue notice into its two reports: the analytics event
// "ad_impression_abi_<platform>" with seven parameters, then the attribution ad revenue.
class AnalyticsRevenueAds {
 public:
  // The short name of the mediation platform in use: the local ad network's.
  static constexpr std::string_view kMediationPlatform = "local";
  // The attribution service's kind for the mediation SDK.
  static constexpr std::string_view kMediationNetworkKind = "custom_mediation";

  static void SendAdRevenueToAnalytics(engine::World& world, const AdInfo& info);
  static void SendAdRevenueToAttribution(engine::World& world, const AdInfo& info);
  // Both, analytics first: what every revenue-paid handler runs.
  static void Send(engine::World& world, const AdInfo& info);
};

}  // namespace ThirdPartySDK
