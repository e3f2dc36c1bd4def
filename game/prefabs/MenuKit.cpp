/*
 * Assembles the widgets that several menus have in common out of UiKit's basic nodes, labels and
 * sprites. Each builder creates its objects under the parent it is given, sets their look and
 * layout, and returns the component or objects the caller still has to fill or switch. The two
 * entry functions at the end create no objects: they turn the world's loaded content into the
 * records that menus list. No state is kept between calls.
 */
#include "game/prefabs/MenuKit.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "game/config/LoadedContent.h"
#include "game/prefabs/WindowFrame.h"
#include "game/ui/menus/CurrencyBar.h"
#include "game/ui/menus/MenuFx.h"

namespace Valdrin::Prefabs::MenuKit {

using engine::GameObject;

// Both anchors go to the same point, so the control keeps its size and its position is then
// measured from that point. The control must already have a UiRect.
void AnchorTo(GameObject* control, glm::vec2 anchor) {
  control->GetComponent<engine::UiRect>()->SetAnchors(anchor, anchor);
}

void Title(const UiKit& kit, GameObject* root, std::string text) {
  AnchorTo(&kit.Label(root, "Title", std::move(text), {0, 100}, {500, 100}, Style::kTitleSize)
                ->gameObject(),
           kTopCentre);
}

UI::CurrencyBar* AddCurrencyBar(const UiKit& kit, GameObject* root, float rightInset) {
  constexpr glm::vec2 kSize{560, 100};
  // Positions refer to the panel's centre, so half the width is added to the inset: with an inset
  // of 50 the centre lies at -330, which puts the right side at -50.
  auto* panel = kit.Panel(root, "CurrencyBar", {-rightInset - kSize.x / 2, 100}, kSize);
  GameObject* bar = &panel->gameObject();
  AnchorTo(bar, kTopRight);
  auto* currency = bar->AddComponent<UI::CurrencyBar>();
  kit.Sprite(bar, "CoinIcon", "ui.currency.coin", {-235, 0}, {72, 72});
  currency->coinText = kit.Label(bar, "Coin", "0", {-120, 0}, {150, 70});
  currency->coinText->alignment = engine::TextAlign::Left;
  kit.Sprite(bar, "MysticIcon", "ui.currency.mysticScroll", {15, 0}, {72, 72});
  currency->mysticText = kit.Label(bar, "Mystic", "0", {130, 0}, {130, 70});
  currency->mysticText->alignment = engine::TextAlign::Left;
  // The button's handler holds a Ref and tests it on each click, so a click that comes after the
  // bar is gone does nothing.
  engine::Ref<UI::CurrencyBar> ref = currency;
  kit.IconButton(
      bar, "Add", "ui.button.add", {232, 0},
      [ref] {
        if (ref) ref->AddButtonClick();
      },
      76);
  return currency;
}

void Backdrop(const UiKit& kit, GameObject* root) {
  auto* sky = kit.Fill(root, "Backdrop")->AddComponent<engine::Image>();
  sky->spriteId = "ui.bg.menu";
  // The picture fills the whole root, so it must not catch the pointer.
  sky->raycastTarget = false;
}

// Gives `root` its rect and size here, then puts the visible card one level down. The "On" frame
// is the toggle's graphic and has the full card size, while the background is the graphic that
// shows its other looks.
engine::Toggle* CardToggle(const UiKit& kit, GameObject* root, glm::vec2 size) {
  root->AddComponent<engine::UiRect>()->sizeDelta = size;
  // The toggle is a child filling the card, so what the card draws after it (a lock) keeps its
  // full strength while the toggle shows its disabled look.
  GameObject* face = kit.Fill(root, "Card");
  auto* bg = face->AddComponent<engine::Image>();
  bg->spriteId = "ui.card";
  auto* toggle = face->AddComponent<engine::Toggle>();
  toggle->targetGraphic = bg;
  toggle->graphic = kit.Sprite(face, "On", "ui.card.on", {0, 0}, size);
  return toggle;
}

engine::Text* Stat(const UiKit& kit, GameObject* parent, std::string name, std::string caption,
                   glm::vec2 pos, glm::vec2 size) {
  GameObject* box = kit.Node(parent, std::move(name), pos, size);
  auto* bg = box->AddComponent<engine::Image>();
  bg->color = engine::Color::Rgb(0x343B5E);
  bg->cornerRadius = 16;
  bg->raycastTarget = false;
  // Y grows downwards, so the caption takes the upper half. For a box of 200 by 120 it is centred
  // at -30 and the value at 24, both 180 wide.
  auto* label = kit.Label(box, "Caption", std::move(caption), {0, -size.y / 4},
                          {size.x - 20, size.y / 2 - 6}, 28);
  label->color = engine::Color::Rgb(Style::kGold);
  return kit.Label(box, "Value", "", {0, size.y / 5}, {size.x - 20, size.y / 2}, 44);
}

engine::SkeletonGraphic* HeroGraphic(const UiKit& kit, GameObject* parent, std::string name,
                                     glm::vec2 feet, float scale) {
  // The box is 8 * scale high and 0.6 of that wide: a scale of 50 gives 240 by 400.
  GameObject* node = kit.Node(parent, std::move(name), feet, {8 * scale * 0.6f, 8 * scale});
  // The skeleton's root (the feet) sits on the pivot: the bottom middle of the box.
  node->GetComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};
  auto* graphic = node->AddComponent<engine::SkeletonGraphic>();
  graphic->scale = scale;
  return graphic;
}

UI::MenuFx* Fx(const UiKit& kit, GameObject* parent, std::string name, std::string spriteId,
               glm::vec2 pos, glm::vec2 size) {
  auto* image = kit.Sprite(parent, std::move(name), std::move(spriteId), pos, size);
  auto* fx = image->gameObject().AddComponent<UI::MenuFx>();
  fx->image = image;
  return fx;
}

std::vector<GameObject*> Stars(const UiKit& kit, GameObject* parent, glm::vec2 pos, int count,
                               float size) {
  std::vector<GameObject*> on;
  GameObject* row = kit.Node(parent, "Stars", pos, {size * static_cast<float>(count) * 1.1f, size});
  for (int k = 0; k < count; ++k) {
    // Centres the row on its node with a tenth of a star between neighbours: three stars of size
    // 50 land at -55, 0 and 55.
    glm::vec2 at{(static_cast<float>(k) - static_cast<float>(count - 1) / 2) * size * 1.1f, 0};
    kit.Sprite(row, "Off" + std::to_string(k), "ui.star.off", at, {size, size});
    // Created after its "off" twin at the same spot, so it covers it; hiding the returned object
    // reveals the empty star.
    on.push_back(
        &kit.Sprite(row, "Star" + std::to_string(k), "ui.star.on", at, {size, size})->gameObject());
  }
  return on;
}

std::vector<UI::CharacterToggleAndData> CharacterEntries(engine::World& world) {
  std::vector<UI::CharacterToggleAndData> out;
  auto* loaded = world.TryGet<Content::LoadedContent>();
  if (!loaded) return out;
  for (const auto& menu : loaded->content.characterMenus) {
    UI::CharacterToggleAndData entry;
    entry.characterType = menu.characterType;
    entry.characterUISo = menu;
    // A menu record without a matching character is still listed, with characterSo left as it was
    // constructed.
    if (const auto* so = loaded->content.FindCharacter(menu.characterType)) entry.characterSo = *so;
    out.push_back(std::move(entry));
  }
  return out;
}

std::vector<UI::GunToggleAndData> GunEntries(engine::World& world) {
  std::vector<UI::GunToggleAndData> out;
  auto* loaded = world.TryGet<Content::LoadedContent>();
  if (!loaded) return out;
  for (const auto& gun : loaded->content.guns) out.push_back({gun.gunType, gun});
  return out;
}

}  // namespace Valdrin::Prefabs::MenuKit
