// The hero screen: the portrait panel at the left, the hero's details, equipment and upgrade at
// the right, the row of hero cards along the bottom and the second-gun panel over the details.
#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiRect.h"
#include "game/prefabs/MenuKit.h"
#include "game/prefabs/MetaMenus.h"
#include "game/prefabs/TutorialOverlayPrefab.h"
#include "game/prefabs/WindowFrame.h"
#include "game/ui/menus/CampaignRwPanel.h"
#include "game/ui/menus/GunSelectPanel.h"
#include "game/ui/menus/MenuFx.h"
#include "game/ui/menus/MenuSelectCharacter.h"
#include "game/ui/menus/TutorialUI.h"

namespace Valdrin::Prefabs {

using engine::GameObject;
using namespace MenuKit;

namespace {

// The card builder can run long after this call returns, so it captures only the world, which must
// outlive the template, and makes its own UiKit; the kit passed in may be gone by then.
void RegisterHeroToggle(const UiKit& kit) {
  kit.world().Get<engine::Templates>().Register(
      std::string(UI::MenuSelectCharacter::kToggleTemplate),
      [&world = kit.world()](GameObject& root) {
        UiKit k(world);
        auto* card = root.AddComponent<UI::CharacterSelectToggle>();
        card->characterToggle = CardToggle(k, &root, {230, 150});
        GameObject* face = &card->characterToggle->gameObject();
        card->icon = k.Sprite(face, "Icon", "", {-58, -14}, {100, 100});
        card->level = k.Label(face, "Level", "", {52, -40}, {110, 34}, 26);
        // Kept in the order Stars returns them, so an index into listStar means the same star on
        // each card.
        for (GameObject* star : Stars(k, face, {52, 0}, 3, 26)) card->listStar.emplace_back(star);
        card->nameChar = k.Label(face, "Name", "", {0, 52}, {216, 32}, 22);
        // Same centre as the icon but 84 against 100 wide, so a locked hero's face still shows
        // around the edge.
        card->iconLock = &k.Sprite(&root, "Lock", "ui.lock", {-58, -14}, {84, 84})->gameObject();
      });
}

// The cards of the second-gun panel have an id of their own, because their component and layout
// differ from those of the hero cards.
void RegisterSecondGunToggle(const UiKit& kit) {
  kit.world().Get<engine::Templates>().Register(
      std::string(UI::GunSelectPanel::kToggleTemplate), [&world = kit.world()](GameObject& root) {
        UiKit k(world);
        auto* card = root.AddComponent<UI::SetGunToggle>();
        card->gunToggle = CardToggle(k, &root, {300, 130});
        GameObject* face = &card->gunToggle->gameObject();
        card->icon = k.Sprite(face, "Icon", "", {-88, 0}, {100, 100});
        card->nameGun = k.Label(face, "Name", "", {55, 0}, {180, 80}, 24);
        card->iconLock = &k.Sprite(&root, "Lock", "ui.lock", {-88, 0}, {72, 72})->gameObject();
        card->nameGun->wrap = true;
      });
}

void BuildPortrait(const UiKit& kit, GameObject* root, UI::MenuSelectCharacter* menu) {
  GameObject* panel = &kit.Panel(root, "Portrait", {-560, -20}, {700, 640})->gameObject();
  kit.Label(panel, "Lv", "Lv", {-300, -270}, {60, 50}, 30)->color =
      engine::Color::Rgb(Style::kGold);
  menu->levelCharacterText = kit.Label(panel, "Level", "", {-240, -270}, {80, 56}, 44);
  menu->nameCharacterText = kit.Label(panel, "Name", "", {60, -270}, {460, 64}, 46);
  menu->rarityCharaterText = kit.Label(panel, "Rarity", "", {60, -214}, {300, 40}, 30);
  menu->rarityCharaterText->color = engine::Color::Rgb(Style::kGold);
  kit.Sprite(panel, "Stage", "ui.stage", {0, 235}, {520, 90});
  menu->skeletonCharacter = HeroGraphic(kit, panel, "Hero", {0, 240}, 50);
  for (GameObject* star : Stars(kit, panel, {0, 285}, 3, 44)) menu->listStar.emplace_back(star);
  // Both effects share one centre over the hero's picture and differ in size; the menu holds them
  // separately so that it can play either one.
  menu->fxUpgrade = Fx(kit, panel, "FxUpgrade", "ui.fx.upgrade", {0, 40}, {460, 460});
  menu->fxEvo = Fx(kit, panel, "FxEvo", "ui.fx.evo", {0, 40}, {560, 560});
}

// Builds the right panel from top to bottom: name and description, three figures, the gun and
// skill slots, then the upgrade button with its prices. The buttons are bound to the menu here, so
// it must exist before this runs.
void BuildDetails(const UiKit& kit, GameObject* root, UI::MenuSelectCharacter* menu) {
  GameObject* panel = &kit.Panel(root, "Details", {360, -20}, {1060, 640})->gameObject();
  // One group over the whole panel lets the menu fade or block all of it at once. Since parent
  // groups are not ignored, a fade of the window still applies here too.
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  group->ignoreParentGroups = false;
  menu->detailsGroup = group;
  menu->characterNameText = kit.Label(panel, "Name", "", {0, -270}, {700, 64}, 48);
  menu->characterDesText = kit.Label(panel, "Description", "", {0, -170}, {980, 120}, 32);
  menu->characterDesText->wrap = true;
  menu->strengthText = Stat(kit, panel, "Power", "Power", {-330, -30}, {300, 110});
  menu->criticalTmp = Stat(kit, panel, "Critical", "Critical", {0, -30}, {300, 110});
  menu->healthText = Stat(kit, panel, "Health", "Health", {330, -30}, {300, 110});

  kit.Sprite(panel, "GunSlot", "ui.slot", {-400, 130}, {150, 150});
  menu->gunDefaultIcon = kit.Sprite(panel, "GunDefault", "", {-400, 130}, {120, 120});
  kit.Label(panel, "GunCaption", "Gun", {-400, 240}, {170, 40}, 26);
  auto* skill = kit.IconButton(panel, "Skill", "ui.slot", {-220, 130},
                               Call(menu, &UI::MenuSelectCharacter::OnSkillButtonClick), 150);
  menu->skillIcon = kit.Sprite(&skill->gameObject(), "Icon", "", {0, 0}, {120, 120});
  kit.Label(panel, "SkillCaption", "Skill", {-220, 240}, {170, 40}, 26);
  auto* second = kit.IconButton(panel, "SecondGun", "ui.slot", {-40, 130},
                                Call(menu, &UI::MenuSelectCharacter::OnClickAddGun), 150);
  menu->secondGunSlot = second;
  // The plus and the gun icon lie on the same spot in the slot and would cover each other, so the
  // menu holds both to show the fitting one.
  menu->plusGunIcon =
      &kit.Sprite(&second->gameObject(), "Plus", "ui.icon.plus", {0, 0}, {80, 80})->gameObject();
  menu->gun2Icon = kit.Sprite(&second->gameObject(), "Gun", "", {0, 0}, {120, 120});
  kit.Label(panel, "SecondCaption", "2nd gun", {-40, 240}, {170, 40}, 26);

  auto* upgrade =
      kit.TextButton(panel, "Upgrade", "Upgrade", {300, 150}, true,
                     Call(menu, &UI::MenuSelectCharacter::OnClickUpgradeBtn), {400, 190});
  GameObject* button = &upgrade->gameObject();
  // Relies on the button's label being its first child, so nothing may be put before it. Moving
  // the label up to -50 clears the space for the prices at 20.
  button->transform().Children()[0]->gameObject().GetComponent<engine::UiRect>()->anchoredPosition =
      {0, -50};
  // The ribbon hangs on the panel, not on the button, and is added after it so that it lies over
  // the button's top edge: it reaches down to 60 while the button begins at 55.
  menu->bgUprank =
      &kit.Sprite(panel, "RankUp", "ui.ribbon.rankUp", {300, 30}, {300, 60})->gameObject();
  kit.Label(menu->bgUprank.Get(), "Text", "Rank up", {0, -4}, {260, 44}, 28);
  kit.Sprite(button, "CoinIcon", "ui.currency.coin", {-150, 20}, {56, 56});
  menu->coinPriceText = kit.Label(button, "CoinPrice", "", {-55, 20}, {130, 56}, 38);
  menu->coinPriceText->alignment = engine::TextAlign::Left;
  menu->coinPriceText->gameObject().GetComponent<engine::UiRect>()->pivot = {0.5f, 0.5f};
  GameObject* scrolls = kit.Node(button, "MysticPrice", {95, 20}, {190, 60});
  // Icon and price share this node, so that both can be hidden at once.
  menu->mysticPrice = scrolls;
  kit.Sprite(scrolls, "Icon", "ui.currency.mysticScroll", {-60, 0}, {56, 56});
  menu->mysticPriceText = kit.Label(scrolls, "Price", "", {30, 0}, {110, 56}, 38);
  menu->mysticPriceText->alignment = engine::TextAlign::Left;
}

// Builds the second-gun panel with the same place and size as the details, so that it covers them
// completely while open. The panel and the menu keep references to each other.
void BuildGunPanel(const UiKit& kit, GameObject* root, UI::MenuSelectCharacter* menu) {
  auto* panelImage = kit.Panel(root, "GunSelectPanel", {360, -20}, {1060, 640});
  panelImage->color = engine::Color::Rgb(Style::kPanel);
  GameObject* panel = &panelImage->gameObject();
  panel->AddComponent<engine::CanvasGroup>();
  auto* anim = panel->AddComponent<Tessary::UI::InOutUIAnimation>();
  anim->startTo = StartTo::down;
  anim->animTime = 0.35f;
  // Must match the panel's own position above, or the slide would end beside the details.
  anim->posEnd = {360, -20, 0};
  auto* gunPanel = panel->AddComponent<UI::GunSelectPanel>();
  gunPanel->inOutUIAnimation = anim;
  gunPanel->menuSelectCharacter = menu;
  kit.Label(panel, "Title", "Second gun", {0, -260}, {600, 70}, 48);
  // Closing goes through the menu rather than straight to the panel, just as the slot that leads
  // here does.
  kit.IconButton(panel, "Close", "ui.button.close", {460, -250},
                 Call(menu, &UI::MenuSelectCharacter::OnClickHideGun), 100);
  GameObject* list = kit.Node(panel, "Guns", {0, 40}, {1000, 400});
  gunPanel->selectToggleGroup = list->AddComponent<engine::ToggleGroup>();
  kit.Label(panel, "Hint", "Locked guns are won as level rewards.", {0, 270}, {900, 44}, 28);
  menu->gunSelectPanel = gunPanel;
  // Switched off last, once it is wired up, so that the screen opens with the details in view.
  panel->SetActive(false);
}

}  // namespace

// The order matters: the templates come first, the details before the gun panel that has to lie
// over them, and the tutorial last, because it looks up buttons the details have made.
void BuildMenuSelectCharacter(const UiKit& kit, GameObject* layer) {
  RegisterHeroToggle(kit);
  RegisterSecondGunToggle(kit);
  auto* menu = MakeWindow<UI::MenuSelectCharacter>(kit, layer, "MenuSelectCharacter");
  GameObject* root = &menu->gameObject();
  Backdrop(kit, root);
  Title(kit, root, "Heroes");
  AnchorTo(&kit.IconButton(root, "Back", "ui.button.back", {110, 100},
                           Call(menu, &UI::MenuSelectCharacter::OnClickBackButton), 110)
                ->gameObject(),
           kTopLeft);
  AddCurrencyBar(kit, root);
  menu->characterToggleAndDatas = CharacterEntries(kit.world());
  menu->gunToggleAndDatas = GunEntries(kit.world());
  BuildPortrait(kit, root, menu);
  BuildDetails(kit, root, menu);
  GameObject* cards = kit.Node(root, "Heroes", {0, 420}, {1300, 160});
  menu->characterSelectToggleGroup = cards->AddComponent<engine::ToggleGroup>();

  // A short note when another hero is chosen, in the top bar.
  auto* note = kit.Panel(root, "HeroChosen", {440, 100}, {440, 80});
  AnchorTo(&note->gameObject(), kTopLeft);
  note->raycastTarget = false;
  note->outline = engine::Color::Rgb(Style::kGold);
  // Covers the label as well as the panel image, so taps pass through the whole note to what lies
  // beneath.
  note->gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  kit.Label(&note->gameObject(), "Text", "Chosen for the next level", {0, 0}, {420, 60}, 26);
  auto* noteAnim = note->gameObject().AddComponent<Tessary::UI::InOutUIAnimation>();
  noteAnim->useMove = false;
  noteAnim->animTime = 0.3f;
  auto* rw = note->gameObject().AddComponent<UI::CampaignRwPanel>();
  rw->inOutUIAnimation = noteAnim;
  rw->showSeconds = 1.5f;
  menu->campaignRwPanel = rw;
  note->gameObject().SetActive(false);

  BuildGunPanel(kit, root, menu);

  // The upgrade tutorial: equip the shotgun as second gun, then upgrade the hero.
  engine::Ref<UI::MenuSelectCharacter> ref = menu;
  // The steps find their targets by object name, so renaming SecondGun or Upgrade in BuildDetails
  // must be repeated here. The first step carries an action, the second none.
  menu->tutorialUI = BuildTutorialOverlay(
      kit, root,
      {{FindButton(*root, "SecondGun"), "Tap the slot to equip the shotgun as your second gun.",
        [ref] {
          // The overlay keeps this callback, which may outlive the menu, so the reference is
          // tested before it is used.
          if (ref) ref->OnChangeGunTutorial();
        }},
       {FindButton(*root, "Upgrade"),
        "Now spend coins to upgrade your hero: more health, more damage.", nullptr}},
      "Well done! Win levels to earn coins for more upgrades.");
}

// A plain confirmation before a level: it offers no choice of hero itself, only the way back and
// Play, and its text says where heroes are changed.
void BuildSelectCharacter(const UiKit& kit, GameObject* layer) {
  auto* window = MakeWindow<UI::SelectCharacter>(kit, layer, "SelectCharacter");
  GameObject* root = &window->gameObject();
  Backdrop(kit, root);
  Title(kit, root, "Choose a hero");
  AnchorTo(&kit.IconButton(root, "Back", "ui.button.back", {110, 100},
                           Call(window, &UI::SelectCharacter::OnClickBackBtn), 110)
                ->gameObject(),
           kTopLeft);
  GameObject* panel = &kit.Panel(root, "Panel", {0, 20}, {900, 560})->gameObject();
  kit.Label(panel, "Text", "Your current hero plays the level. Change heroes on the hero screen.",
            {0, -120}, {820, 140}, 34)
      ->wrap = true;
  kit.TextButton(panel, "Start", "Play", {0, 160}, true,
                 Call(window, &UI::SelectCharacter::OnClickStarBtn), {420, 130});
}

}  // namespace Valdrin::Prefabs
