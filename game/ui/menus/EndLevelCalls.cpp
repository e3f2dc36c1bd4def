/*
 * Gives the end-of-level windows their data manager, the ad manager and a no-ads notice, each
 * allowing for managers that are absent.
 */
#include "game/ui/menus/EndLevelCalls.h"

#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/ui/PopUpNotice.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"
#include "game/services/AdManager.h"

namespace Valdrin::UI {

Tessary::Data::DataManager* GameData(engine::World& world) {
  if (GameManager* gm = GameManager::Existing(); gm && gm->dataManager)
    return gm->dataManager.Get();
  return world.FindObjectOfType<Tessary::Data::DataManager>();
}

// The instance is looked up by its exact type, which is what the cast relies on; a null result
// stays null.
ThirdPartySDK::AdManager* Ads() {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  return static_cast<ThirdPartySDK::AdManager*>(
      world->SingleInstance(typeid(ThirdPartySDK::AdManager)).Get());
}

// When the notice cannot be opened, onClose runs at once, so a caller waiting on it still
// continues.
void ShowNoAdsNotice(std::function<void()> onClose) {
  GameManager* gm = GameManager::Existing();
  if (!gm || !gm->uiManager) {
    if (onClose) onClose();
    return;
  }
  if (auto* notice = gm->uiManager->ShowPopUp<Tessary::UI::PopUpNotice>(nullptr, true))
    notice->InitNoAdsNotice(std::move(onClose));
  else if (onClose)
    onClose();
}

}  // namespace Valdrin::UI
