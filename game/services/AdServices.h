#pragma once

#include <optional>

#include "game/services/local/LocalAdSettings.h"

namespace engine {
class World;
}

namespace ThirdPartySDK {

class AdManager;

// Builds the advertising and analytics services of a run: the scene object "AdManager" (kept
// across scene loads) with AdManager and, on children, its MediationAdsManager, AOAManager and
// GameServices, all wired to the local stand-ins (the ad network reads ads.json of the data
// folder; `mode`, from --ads, overrides its mode). They start on the next frame. Returns the
// existing AdManager, unchanged, when there is one.
class AdServices {
 public:
  static AdManager* SetUp(engine::World& world,
                          std::optional<Local::LocalAdSettings::Mode> mode = std::nullopt);
};

}  // namespace ThirdPartySDK
