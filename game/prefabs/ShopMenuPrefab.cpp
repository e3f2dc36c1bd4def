// The shop: the supply chest on its panel, what it pays, the progress toward the scroll bonus and
// the button that plays a rewarded ad to open it.
#include <fmt/format.h>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/prefabs/MenuKit.h"
#include "game/prefabs/MetaMenus.h"
#include "game/prefabs/WindowFrame.h"
#include "game/ui/menus/CurrencyBar.h"
#include "game/ui/menus/MenuHome.h"
#include "game/ui/menus/MenuShop.h"

namespace Valdrin::Prefabs {

using engine::GameObject;
using namespace MenuKit;

// Builds the window from the outside in and gives the shop pointers to the currency bar, the chest
// graphic, the mask and the count text. The button handlers bind to that same shop object, so it
// has to be created first.
void BuildMenuShop(const UiKit& kit, GameObject* layer) {
  auto* shop = MakeWindow<UI::MenuShop>(kit, layer, "MenuShop");
  GameObject* root = &shop->gameObject();
  Backdrop(kit, root);
  Title(kit, root, "Shop");
  // Once anchored to the top left, the {110, 100} offset counts from that corner.
  AnchorTo(&kit.IconButton(root, "Back", "ui.button.back", {110, 100},
                           Call(shop, &UI::MenuShop::OnBackButtonClick), 110)
                ->gameObject(),
           kTopLeft);
  shop->currencyBar = AddCurrencyBar(kit, root);

  // Children are placed from the panel's centre with y growing downward: its edges lie at -390 and
  // 390, so the title at -335 is near the top.
  GameObject* panel = &kit.Panel(root, "SupplyChest", {0, 40}, {1100, 780})->gameObject();
  kit.Label(panel, "Title", "Supply chest", {0, -335}, {700, 70}, 52);
  // Formatted once from the values the shop holds now; changing them later leaves this text as it
  // is.
  std::string offer = fmt::format(
      "Watch an ad to open it: {} coins. Every {}th opening adds {} scrolls.",
      UI::MenuShop::kCoinReward, shop->supplyChestAdsTarget, shop->mysticScrollRewardValue);
  auto* text = kit.Label(panel, "Offer", offer, {0, -255}, {1000, 90}, 32);
  text->wrap = true;

  kit.Sprite(panel, "Stage", "ui.stage", {0, 150}, {600, 110});
  GameObject* chest = kit.Node(panel, "Chest", {0, 140}, {420, 300});
  // With the pivot on its bottom edge, the chest stands at y 140, within the stage's span of 95 to
  // 205.
  chest->GetComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};
  auto* graphic = chest->AddComponent<engine::SkeletonGraphic>();
  graphic->scale = 110;
  UI::ShowHeroOnGraphic(*graphic, "prop.supplyChest", "default", shop->closeChestAnimationString);
  shop->weaponSupplyChestAniamtion = graphic;

  // The bar: a frame, and the fill under a mask whose right inset hides what is still to go.
  GameObject* bar = kit.Node(panel, "Progress", {-70, 220}, {620, 48});
  auto* frame = bar->AddComponent<engine::Image>();
  frame->spriteId = "ui.bar.frame";
  frame->raycastTarget = false;
  // Leaves a border of 6 inside the frame. The fill is as wide as the mask, so a right inset of
  // 304 shows half of its 608.
  GameObject* masked = kit.Node(bar, "Mask", {0, 0}, {608, 36});
  shop->maskRectTransform = masked->GetComponent<engine::UiRect>();
  shop->maskProgress = masked->AddComponent<engine::Mask>();
  kit.Sprite(masked, "Fill", "ui.bar.progress", {0, 0}, {608, 36});
  shop->countSupplyChestAdsText = kit.Label(panel, "Count", "", {310, 220}, {120, 56}, 40);
  kit.Sprite(panel, "Bonus", "ui.currency.mysticScroll", {420, 220}, {76, 76});

  auto* open = kit.TextButton(panel, "Open", "Open", {0, 320}, true,
                              Call(shop, &UI::MenuShop::OnSupplyChestAdsButtonCLick), {460, 110});
  kit.Sprite(&open->gameObject(), "Ad", "ui.button.ad", {-170, 0}, {70, 70});
}

}  // namespace Valdrin::Prefabs
