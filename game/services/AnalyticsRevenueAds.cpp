/*
 * Sends one AdInfo to AnalyticsService in two forms. Both carry the same seven labelled fields in
 * the same order, but the analytics event holds the revenue as a double, while the attribution
 * report passes it as a number argument and repeats it as text among the fields.
 */
#include "game/services/AnalyticsRevenueAds.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "game/services/AnalyticsService.h"

namespace ThirdPartySDK {

void AnalyticsRevenueAds::SendAdRevenueToAnalytics(engine::World& world, const AdInfo& info) {
  // The name comes out as "ad_impression_abi_local". The catalogue's Revenue rule checks these
  // fields by position and expects the double in sixth place, so a new or moved field needs the
  // same change there.
  world.Get<AnalyticsService>().LogEvent(fmt::format("ad_impression_abi_{}", kMediationPlatform),
                                         {{"ad_platform", std::string(kMediationPlatform)},
                                          {"ad_source", info.NetworkName},
                                          {"ad_unit_name", info.AdUnitIdentifier},
                                          {"ad_format", info.AdFormat},
                                          {"placement", info.Placement},
                                          {"value", info.Revenue},
                                          {"currency", std::string("USD")}});
}

// AttributionRevenue parses the text and requires it to equal the numeric revenue exactly, so a
// fixed number of decimals would fail: 0.0125 must go out as "0.0125", not "0.01".
void AnalyticsRevenueAds::SendAdRevenueToAttribution(engine::World& world, const AdInfo& info) {
  // "value" in the shortest text that reads back as the same double.
  world.Get<AnalyticsService>().LogAdRevenue(info.NetworkName, kMediationNetworkKind, info.Revenue,
                                             "USD",
                                             {{"ad_platform", std::string(kMediationPlatform)},
                                              {"ad_source", info.NetworkName},
                                              {"ad_unit_name", info.AdUnitIdentifier},
                                              {"ad_format", info.AdFormat},
                                              {"placement", info.Placement},
                                              {"value", fmt::format("{}", info.Revenue)},
                                              {"currency", "USD"}});
}

void AnalyticsRevenueAds::Send(engine::World& world, const AdInfo& info) {
  SendAdRevenueToAnalytics(world, info);
  SendAdRevenueToAttribution(world, info);
}

}  // namespace ThirdPartySDK
