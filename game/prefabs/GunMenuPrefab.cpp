// The gun catalogue: the gun's artwork and kind at the left, its figures and pieces at the right,
// one card per gun along the bottom.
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
#include "game/prefabs/WindowFrame.h"
#include "game/ui/menus/MenuSelectGun.h"

namespace Valdrin::Prefabs {

using engine::GameObject;
using namespace MenuKit;

namespace {

// Registers how one gun card is built. The builder can run after this kit is gone, so it captures
// only the world by reference and makes its own UiKit; the world must outlive the template.
void RegisterGunToggle(const UiKit& kit) {
  kit.world().Get<engine::Templates>().Register(
      std::string(UI::MenuSelectGun::kToggleTemplate), [&world = kit.world()](GameObject& root) {
        UiKit k(world);
        auto* card = root.AddComponent<UI::GunSelectToggle>();
        card->gunToggle = CardToggle(k, &root, {170, 170});
        card->icon = k.Sprite(&card->gunToggle->gameObject(), "Icon", "", {0, 0}, {130, 130});
        // Centred 45 right of and 45 below the middle, the 56 wide lock sits in the lower right
        // corner of the 170 wide card.
        card->iconLock = &k.Sprite(&root, "Lock", "ui.lock", {45, 45}, {56, 56})->gameObject();
      });
}

// A caption at the left of a row, the value at the right.
engine::Text* Row(const UiKit& kit, GameObject* panel, std::string name, std::string caption,
                  float y) {
  // Centred on -150 and 420 wide, the caption ends at 60 while the value starts at 130, so the two
  // can't overlap. Rows are 80 high and the callers step y by 100, which leaves a gap of 20.
  GameObject* row = kit.Node(panel, std::move(name), {0, y}, {760, 80});
  auto* bg = row->AddComponent<engine::Image>();
  bg->color = engine::Color::Rgb(0x343B5E);
  bg->cornerRadius = 14;
  bg->raycastTarget = false;
  auto* label = kit.Label(row, "Caption", std::move(caption), {-150, 0}, {420, 60}, 34);
  label->alignment = engine::TextAlign::Left;
  label->color = engine::Color::Rgb(Style::kGold);
  auto* value = kit.Label(row, "Value", "", {240, 0}, {220, 60}, 40);
  value->alignment = engine::TextAlign::Right;
  return value;
}

}  // namespace

// Registers the card template, then builds the window and hands the parts that change with the
// chosen gun to fields of the menu; the fixed captions are not kept.
void BuildMenuSelectGun(const UiKit& kit, GameObject* layer) {
  RegisterGunToggle(kit);
  auto* menu = MakeWindow<UI::MenuSelectGun>(kit, layer, "MenuSelectGun");
  GameObject* root = &menu->gameObject();
  Backdrop(kit, root);
  Title(kit, root, "Guns");
  // Anchored to the top left corner, so {110, 100} is measured from there rather than from the
  // middle.
  AnchorTo(&kit.IconButton(root, "Back", "ui.button.back", {110, 100},
                           Call(menu, &UI::MenuSelectGun::OnClickBackButton), 110)
                ->gameObject(),
           kTopLeft);
  AddCurrencyBar(kit, root);
  menu->gunToggleAndDatas = GunEntries(kit.world());

  GameObject* art = &kit.Panel(root, "Artwork", {-470, -30}, {860, 620})->gameObject();
  menu->nameGunText = kit.Label(art, "Name", "", {0, -250}, {760, 70}, 52);
  menu->gunTypeTxt = kit.Label(art, "Kind", "", {0, -185}, {500, 44}, 32);
  menu->gunTypeTxt->color = engine::Color::Rgb(Style::kGold);
  // The side view is drawn at its own size, four times over.
  GameObject* stand = kit.Node(art, "Stand", {0, 30}, {10, 10});
  // Scaling the parent lets the sprite keep its own size of 128 by 64 and still appear 512 by 256.
  stand->transform().SetLocalScale({4, 4, 1});
  menu->iconGun = kit.Sprite(stand, "Gun", "", {0, 0}, {128, 64});
  auto* notice =
      kit.Label(art, "Notice", "A hero's starting gun: always owned", {0, 250}, {760, 44}, 28);
  menu->gunNotice = &notice->gameObject();

  GameObject* figures = &kit.Panel(root, "Figures", {450, -30}, {860, 620})->gameObject();
  menu->strengthText = Row(kit, figures, "Damage", "Damage", -230);
  menu->speedShootTmp = Row(kit, figures, "FireRate", "Seconds per shot", -130);
  menu->amoutBulletText = Row(kit, figures, "Magazine", "Magazine", -30);
  menu->reloadText = Row(kit, figures, "Reload", "Reload (s)", 70);
  menu->iconPiece = kit.Sprite(figures, "PieceIcon", "", {-320, 200}, {100, 100});
  GameObject* gauge = kit.Node(figures, "Pieces", {70, 200}, {560, 56});
  // The whole gauge goes in here, so hiding this one object takes the frame, fill and count along.
  menu->btnUnlock = gauge;
  auto* frame = gauge->AddComponent<engine::Image>();
  frame->spriteId = "ui.bar.frame";
  frame->raycastTarget = false;
  // Smaller than the frame by 6 on each side, so that the frame's edge stays visible around a full
  // bar.
  menu->pieceBar = kit.Sprite(gauge, "Fill", "ui.bar.progress", {0, 0}, {548, 44});
  menu->pieceTxt = kit.Label(gauge, "Count", "", {0, 0}, {540, 50}, 34);
  kit.Label(figures, "PieceHint", "Pieces are won as level rewards", {0, 265}, {760, 40}, 26);

  GameObject* cards = kit.Node(root, "Guns", {0, 410}, {1200, 180});
  // Shared by the gun cards, so that picking one can release the one before.
  menu->gunrSelectToggleGroup = cards->AddComponent<engine::ToggleGroup>();
}

}  // namespace Valdrin::Prefabs
