#pragma once

#include <array>
#include <string_view>

namespace ThirdPartySDK::Local {

// The made-up sponsors of the local ad network. Their cards and banners are sprite recipes
// (assets/sprites/services.json: ads.sponsor.<id>, ads.banner.<id>).
struct Sponsor {
  std::string_view id;
  std::string_view name;
  std::string_view tagline;
};

inline constexpr std::array<Sponsor, 3> kSponsors{{
    {"emberleaf", "Emberleaf Tea", "Brewed over the embers of the old forest."},
    {"mistvale", "Mistvale Maps", "Every pit, every gate, every shortcut."},
    {"ironroot", "Ironroot Boots", "Wall-jump ready, act after act."},
}};

// The network's name in the mediation records.
inline constexpr std::string_view kNetworkName = "Valdrin House Sponsors";

}  // namespace ThirdPartySDK::Local
