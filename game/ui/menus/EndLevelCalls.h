#pragma once

#include <functional>

namespace engine {
class World;
}
namespace Tessary::Data {
class DataManager;
}
namespace ThirdPartySDK {
class AdManager;
}

// What the end-of-level windows share: the game's managers as they reach them, and the "No Ad to
// load!" notice.
namespace Valdrin::UI {

Tessary::Data::DataManager* GameData(engine::World& world);
// The advertising facade, or null in a run without it.
ThirdPartySDK::AdManager* Ads();
// Opens the notice "No Ad to load!" (with the popup backdrop); onClose runs when it closes.
void ShowNoAdsNotice(std::function<void()> onClose);

}  // namespace Valdrin::UI
