/*
 * Puts a stored preference flag in front of the interstitial, banner and app-open requests and
 * passes what qualifies on to two wrappers. The flag is read again on every request, so a change
 * through SetHasPassLevelBegin counts from the next call. Rewarded ads depend on readiness alone,
 * and hiding a banner has no condition. Wrapper pointers are tested before use, so the game also
 * runs with one unset.
 */
#include "game/services/AdManager.h"

#include <string>

#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/services/AOAManager.h"
#include "game/services/MediationAdsManager.h"
#include "game/services/StaticValue.h"

namespace ThirdPartySDK {

bool AdManager::HasPassLevelBegin() const {
  // Only the key's presence counts, not its number, which is why clearing the flag deletes the
  // key: a stored 0 would still read as true.
  return world().Get<engine::Preferences>().HasKey(std::string(kPassLevelBeginKey));
}

void AdManager::SetHasPassLevelBegin(bool value) {
  auto& prefs = world().Get<engine::Preferences>();
  if (value)
    prefs.SetInt(std::string(kPassLevelBeginKey), 1);
  else
    prefs.DeleteKey(std::string(kPassLevelBeginKey));
}

void AdManager::Start() {
  InitAppOpenSdk();
  InitMediationSdk();
}

void AdManager::InitAppOpenSdk() {
  if (aoaManager) aoaManager->InitAOA();
}

void AdManager::InitMediationSdk() {
  if (mediationAdsManager) mediationAdsManager->InitMediationSdk();
}

bool AdManager::ShowInterstitialAd(Placement placement) {
  if (!HasPassLevelBegin()) return false;
  if (mediationAdsManager)
    mediationAdsManager->ShowInterstitial(std::string(Valdrin::EnumName(placement)));
  return true;
}

bool AdManager::ShowRewardedAd(Placement placement, Action onRewardAdReceived) {
  // Whether or not "PassLevelBegin" is stored, a request that can show nothing says so, so the
  // caller shows its "No Ad to load!" notice instead of waiting for a reward that cannot come.
  if (!mediationAdsManager || !mediationAdsManager->IsRewardedAdReady()) return false;
  mediationAdsManager->ShowRewardedAd(std::string(Valdrin::EnumName(placement)),
                                      std::move(onRewardAdReceived));
  return true;
}

void AdManager::ShowAOA(Action onClose) {
  if (HasPassLevelBegin() && world().Get<StaticValue>().EnableAOA && aoaManager) {
    aoaManager->ShowAppOpenAd(std::move(onClose));
    return;
  }
  // Reached with onClose not yet moved from. The test is needed because calling an empty
  // std::function throws.
  if (onClose) onClose();
}

void AdManager::ShowBanner() {
  if (HasPassLevelBegin() && mediationAdsManager) mediationAdsManager->ShowBanner();
}

void AdManager::HideBanner() {
  if (mediationAdsManager) mediationAdsManager->HideBanner();
}

}  // namespace ThirdPartySDK
