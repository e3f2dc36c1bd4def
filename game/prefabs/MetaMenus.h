#pragma once

namespace engine {
class GameObject;
}

// Builders of the menus between levels (home, campaign, heroes, guns, shop) and the templates
// they copy (hero, gun and level toggles). Each creates its window, inactive, under the menu layer;
// record lists come from the run's LoadedContent (empty when there is none).
namespace Valdrin::Prefabs {

class UiKit;

void BuildMenuHome(const UiKit& kit, engine::GameObject* layer);
void BuildMenuSelectCharacter(const UiKit& kit, engine::GameObject* layer);
void BuildMenuSelectGun(const UiKit& kit, engine::GameObject* layer);
void BuildMenuShop(const UiKit& kit, engine::GameObject* layer);
void BuildMenuCampaign(const UiKit& kit, engine::GameObject* layer);
void BuildSelectMap(const UiKit& kit, engine::GameObject* layer);
void BuildSelectCharacter(const UiKit& kit, engine::GameObject* layer);
// The popup that announces a gun or hero unlocked (on the popup layer).
void BuildPopupUnlock(const UiKit& kit, engine::GameObject* popupLayer);

}  // namespace Valdrin::Prefabs
