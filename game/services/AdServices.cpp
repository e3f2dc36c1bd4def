/*
 * Assembles the advertising object tree once per world and connects it by plain pointers. Settings
 * are loaded first, then the children are created and given their services, then AdManager
 * receives its wrappers, and activation of the root comes last. A second call finds the first
 * AdManager and returns before anything is loaded or changed, so its mode argument has no effect.
 */
#include "game/services/AdServices.h"

#include "engine/core/World.h"
#include "game/services/AOAManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsService.h"
#include "game/services/GameServices.h"
#include "game/services/MediationAdsManager.h"
#include "game/services/local/LocalAdNetwork.h"
#include "game/services/local/LocalRemoteConfig.h"

namespace ThirdPartySDK {

AdManager* AdServices::SetUp(engine::World& world,
                             std::optional<Local::LocalAdSettings::Mode> mode) {
  if (auto* existing = world.SingleInstance(typeid(AdManager)).Get())
    return static_cast<AdManager*>(existing);
  auto& network = world.Get<Local::LocalAdNetwork>();
  network.LoadSettings();
  // Applied after LoadSettings so that the caller's mode wins over the one from the file.
  if (mode) network.settings.mode = *mode;

  // Built inactive so every field is wired before the components wake.
  engine::GameObject* root = world.CreateObject("AdManager", nullptr, false);
  engine::GameObject* mediationObject = world.CreateObject("MediationAdsManager", root);
  auto* mediation = mediationObject->AddComponent<Mediation::MediationAdsManager>();
  mediation->sdk = &network;
  engine::GameObject* aoaObject = world.CreateObject("AOAManager", root);
  auto* aoa = aoaObject->AddComponent<AppOpen::AOAManager>();
  aoa->sdk = &network;
  engine::GameObject* servicesObject = world.CreateObject("GameServices", root);
  auto* services = servicesObject->AddComponent<Analytics::GameServices>();
  services->analytics = &world.Get<AnalyticsService>();
  services->remoteConfig = &world.Get<Local::LocalRemoteConfig>();
  auto* ads = root->AddComponent<AdManager>();
  ads->gameServices = services;
  ads->mediationAdsManager = mediation;
  ads->aoaManager = aoa;
  // AdManager::Start silently skips a wrapper whose pointer is null, so the assignments above must
  // all be done by now.
  root->SetActive(true);
  return ads;
}

}  // namespace ThirdPartySDK
