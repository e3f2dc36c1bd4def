#pragma once

#include "engine/core/System.h"

namespace engine {
class World;
}

namespace ThirdPartySDK {

// The advertising code's process-wide flags, kept in the World so each run (and test) starts with
// both false. isAdShowing: a full-screen interstitial or rewarded ad was asked to show and no new
// one has been requested since (keeps app-open ads away right after one). EnableAOA: app-open
// advertising is allowed by remote configuration.
class StaticValue : public engine::Service {
 public:
  explicit StaticValue(engine::World&) {}

  bool isAdShowing = false;
  bool EnableAOA = false;
};

}  // namespace ThirdPartySDK
