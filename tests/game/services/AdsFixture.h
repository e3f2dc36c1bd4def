/*
 * Runs the ad services on simulated frames, so a test can step through loads, shows and log output
 * without waiting in real time. A test adjusts the network settings, calls Build, then advances
 * with Seconds. `ads` stays null until Build, so mediation(), aoa() and PassLevelBegin() must come
 * after it, while network(), flags() and the event helpers ask the World directly.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/services/AOAManager.h"
#include "game/services/AdManager.h"
#include "game/services/AdServices.h"
#include "game/services/AnalyticsService.h"
#include "game/services/MediationAdsManager.h"
#include "game/services/StaticValue.h"
#include "game/services/local/LocalAdNetwork.h"

// The advertising services alone in a deterministic World, over the local ad network. Loads
// answer after `loadDelay` seconds of the World's fixed frames.
struct AdsWorld {
  using Network = ThirdPartySDK::Local::LocalAdNetwork;

  AdsWorld() {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
    log = std::make_unique<engine::LogCapture>(world.log());
    network().settings.loadDelay = 0.5f;
  }

  // Builds the services; they start on the first frame.
  ThirdPartySDK::AdManager* Build() {
    ads = ThirdPartySDK::AdServices::SetUp(world);
    return ads;
  }
  // Counts 60 frames to a second and adds 0.5 so the cast rounds to the nearest frame: 0.1 s runs
  // 6 frames.
  void Seconds(float s) { world.RunFrames(static_cast<int>(s * 60 + 0.5f)); }
  void PassLevelBegin() { ads->SetHasPassLevelBegin(true); }

  Network& network() { return world.Get<Network>(); }
  ThirdPartySDK::Mediation::MediationAdsManager& mediation() { return *ads->mediationAdsManager; }
  ThirdPartySDK::AppOpen::AOAManager& aoa() { return *ads->aoaManager; }
  ThirdPartySDK::StaticValue& flags() { return world.Get<ThirdPartySDK::StaticValue>(); }
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (auto& e : world.Get<ThirdPartySDK::AnalyticsService>().Sent()) names.push_back(e.name);
    return names;
  }
  bool Logged(std::string_view prefix) const {
    for (auto& line : log->Lines())
      if (line.text.starts_with(prefix)) return true;
    return false;
  }
  void ClearEvents() { world.Get<ThirdPartySDK::AnalyticsService>().ClearSent(); }

  engine::World world;
  // Declared after `world` so that it is destroyed first, while the log it captures still exists.
  std::unique_ptr<engine::LogCapture> log;
  ThirdPartySDK::AdManager* ads = nullptr;
};
