// The unlock announcement: what was unlocked (its icon and name) and a line about it.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/prefabs/MetaMenus.h"
#include "game/prefabs/WindowFrame.h"
#include "game/ui/menus/GameMenus.h"

namespace Valdrin::Prefabs {

using engine::GameObject;

// The icon, name and content start empty, and the popup gets pointers to them so it can fill them
// in.
void BuildPopupUnlock(const UiKit& kit, GameObject* layer) {
  auto* popup = MakeWindow<UI::PopupUnlock>(kit, layer, "PopupUnlock");
  GameObject* panel = &kit.WindowBody(&popup->gameObject(), {900, 700})->gameObject();
  kit.Label(panel, "Title", "Unlocked", {0, -275}, {700, 80}, Style::kTitleSize);
  // Made before the icon, so it lies behind it. Both share a centre, and the glow shows 60 units
  // on each side.
  kit.Sprite(panel, "Glow", "ui.fx.upgrade", {0, -60}, {340, 340});
  popup->icon = kit.Sprite(panel, "Icon", "", {0, -60}, {220, 220});
  popup->nameText = kit.Label(panel, "Name", "", {0, 105}, {800, 70}, 50);
  popup->contentText = kit.Label(panel, "Content", "", {0, 170}, {800, 50}, 34);
  popup->contentText->color = engine::Color::Rgb(Style::kGold);
  // The template argument is spelled out because the popup and the inherited method would
  // otherwise deduce different classes. Being primary, this button also takes the first focus.
  kit.TextButton(panel, "Ok", "Great!", {0, 270}, true,
                 Call<UI::ClosablePopup>(popup, &UI::ClosablePopup::OnCloseButtonClick),
                 {360, 100});
}

}  // namespace Valdrin::Prefabs
