// The home menu: the hero line-up on its stage at the left, the way on at the right.
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/config/LoadedContent.h"
#include "game/prefabs/MenuKit.h"
#include "game/prefabs/MetaMenus.h"
#include "game/prefabs/TutorialOverlayPrefab.h"
#include "game/prefabs/WindowFrame.h"
#include "game/ui/menus/MenuHome.h"
#include "game/ui/menus/TutorialUI.h"

namespace Valdrin::Prefabs {

using engine::GameObject;
using namespace MenuKit;

// Makes the window's parts from back to front, as later siblings are drawn over earlier ones, and
// hands MenuHome the pointers it works with: the hero graphics, the two run positions and the
// tutorial.
void BuildMenuHome(const UiKit& kit, GameObject* layer) {
  auto* home = MakeWindow<UI::MenuHome>(kit, layer, "MenuHome");
  GameObject* root = &home->gameObject();
  Backdrop(kit, root);
  auto* emblem = kit.Sprite(root, "Emblem", "ui.logo.emblem", {-200, 100}, {120, 120});
  AnchorTo(&emblem->gameObject(), kTopCentre);
  Title(kit, root, "Valdrin");

  // The stage: two heroes behind, the current one in front; it runs off to the right on Play.
  kit.Sprite(root, "Stage", "ui.stage", {-420, 330}, {980, 150});
  GameObject* heroes = kit.Fill(root, "Heroes");
  // Slot 0 belongs to the front hero, who has to be created last to be drawn over the other two.
  // The null holds the place until then, so the order ends up as Front, Behind1, Behind2.
  home->skeletonCharacters.emplace_back(nullptr);
  for (auto [name, x] : {std::pair{"Behind1", -690.0f}, std::pair{"Behind2", -150.0f}}) {
    auto* behind = HeroGraphic(kit, heroes, name, {x, 300}, 42);
    behind->color = engine::Color::Rgb(0xB8BEDA);
    home->skeletonCharacters.emplace_back(behind);
  }
  home->skeletonCharacters[0] = HeroGraphic(kit, heroes, "Front", {-420, 360}, 54);
  // The same point as the front hero's place above; change both together.
  home->posStart =
      kit.Node(root, "PosStart", {-420, 360}, {10, 10})->GetComponent<engine::UiRect>();
  // At the height of PosStart and 1720 units to its right, so the way between them is level.
  home->posOut = kit.Node(root, "PosOut", {1300, 360}, {10, 10})->GetComponent<engine::UiRect>();
  home->characterToggleAndDatas = CharacterEntries(kit.world());
  // Without loaded content or a shotgun record, shotGunData keeps its default value.
  if (auto* loaded = kit.world().TryGet<Content::LoadedContent>())
    if (const auto* shotGun = loaded->content.FindGun(GunType::ShotGun))
      home->shotGunData = *shotGun;

  // The buttons are placed from the panel's centre with y growing downwards, so its 640 units
  // reach from -320 to 320. Shop, at 230 and 110 high, ends at 285; a fifth button would need a
  // taller panel.
  GameObject* buttons = &kit.Panel(root, "Buttons", {520, 110}, {600, 640})->gameObject();
  kit.TextButton(buttons, "Start", "Play", {0, -200}, true,
                 Call(home, &UI::MenuHome::OnClickStartButton), {480, 140});
  // The pointer is kept because the tutorial step at the end points at this button.
  engine::Button* heroesButton =
      kit.TextButton(buttons, "Heroes", "Heroes", {0, -40}, false,
                     Call(home, &UI::MenuHome::OnSelectCharacterMenu), {480, 110});
  kit.TextButton(buttons, "Guns", "Guns", {0, 95}, false,
                 Call(home, &UI::MenuHome::OnSelectGunMenu), {480, 110});
  kit.TextButton(buttons, "Shop", "Shop", {0, 230}, false, Call(home, &UI::MenuHome::OnClickShop),
                 {480, 110});

  // The offset counts from the top right corner, so the negative x leads into the screen.
  AnchorTo(&kit.IconButton(root, "Settings", "ui.button.settings", {-110, 100},
                           Call(home, &UI::MenuHome::OnClickSetting), 110)
                ->gameObject(),
           kTopRight);
  AddCurrencyBar(kit, root, 190);

  // The upgrade tutorial starts here and leads to the hero screen, which completes it.
  home->tutorialUI = BuildTutorialOverlay(
      kit, root,
      {{heroesButton, "New shotgun! Open Heroes to equip it and upgrade your hero.", nullptr}},
      "Open Heroes to go on.");
}

}  // namespace Valdrin::Prefabs
