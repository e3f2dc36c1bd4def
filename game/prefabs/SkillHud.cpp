/*
 * Builds the gameplay screen's action and item buttons as children of the HUD object. Both kinds
 * follow one pattern: the kit creates the visuals, Pin ties them to a point on the screen's edge,
 * and a SkillBtn or ItemSkillBtn component receives its type and pointers to the parts it shows.
 * Cooldown parts and item buttons start inactive, so those pointers are wired here while
 * everything is at hand.
 */
#include "game/prefabs/SkillHud.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UiRect.h"
#include "game/player/ItemSkillBtn.h"
#include "game/player/SkillBtn.h"
#include "game/prefabs/UiKit.h"

namespace Valdrin::Prefabs {

namespace {

constexpr glm::vec2 kBottomRight{1, 1};
constexpr glm::vec2 kBottom{0.5f, 1};

// Putting both anchors on one point keeps the object's size fixed and makes its position an offset
// from that point: jump at {-450, -300} sits 450 left of and 300 above the bottom right corner.
void Pin(engine::GameObject* o, glm::vec2 anchor) {
  o->GetComponent<engine::UiRect>()->SetAnchors(anchor, anchor);
}

void ActionButton(const UiKit& kit, engine::GameObject* hud, const char* name, const char* sprite,
                  SkillType type, glm::vec2 pos, float size) {
  engine::GameObject* o = &kit.IconButton(hud, name, sprite, pos, {}, size)->gameObject();
  Pin(o, kBottomRight);
  engine::TouchControls::Attach(*o);
  auto* button = o->AddComponent<Player::SkillBtn>();
  button->type = type;
  button->cumulative = Player::SkillBtn::DefaultCumulative(type);
  // The fill covers the whole button, so it must not catch the touches meant for the button
  // beneath.
  engine::Image* fill = kit.Sprite(o, "CoolDown", "ui.button.cooldown", {0, 0}, {size, size});
  fill->fillMethod = engine::FillMethod::Radial360;
  fill->raycastTarget = false;
  fill->gameObject().SetActive(false);
  button->imageFill = fill;
  // The digits scale with the button: a size of 170 gives text of 68.
  engine::Text* seconds = kit.Label(o, "Seconds", "", {0, 0}, {size, size}, size * 0.4f);
  seconds->raycastTarget = false;
  seconds->gameObject().SetActive(false);
  button->cooldownText = seconds;
}

struct ItemSlot {
  ItemType type;
  const char* icon;
};

// In the order of the keys 1 to 5 (Controls::kItems).
constexpr ItemSlot kSlots[] = {{ItemType::health, "ui.item.health"},
                               {ItemType::shield, "ui.item.shield"},
                               {ItemType::invisibilityCloak, "ui.item.invisibilityCloak"},
                               {ItemType::molotov, "ui.item.molotov"},
                               {ItemType::freezeBomb, "ui.item.freezeBomb"}};

}  // namespace

void BuildSkillHud(const UiKit& kit, engine::GameObject* hud) {
  ActionButton(kit, hud, "Jump", "ui.button.jump", SkillType::jump, {-450, -300}, 170);
  ActionButton(kit, hud, "Dash", "ui.button.dash", SkillType::dash, {-650, -150}, 150);
  ActionButton(kit, hud, "Skill", "ui.button.skill", SkillType::skill, {-300, -490}, 160);

  constexpr float kSize = 124;
  // The bound has to match the number of entries in kSlots.
  for (int i = 0; i < 5; ++i) {
    const ItemSlot& slot = kSlots[i];
    // Centres 140 apart leave gaps of 16 between slots 124 wide. The extra -140 moves the row left
    // of the middle: the first slot lands at -420, the last at 140.
    glm::vec2 at{(i - 2) * 140.0f - 140, -95};
    engine::Image* frame = kit.Sprite(hud, std::string("Slot ") + std::string(EnumName(slot.type)),
                                      "ui.item.slot", at, {kSize, kSize});
    frame->raycastTarget = false;
    Pin(&frame->gameObject(), kBottom);
    engine::TouchControls::Attach(frame->gameObject());
    engine::GameObject* o =
        &kit.IconButton(&frame->gameObject(), "Button", "ui.button.item", {0, 0}, {}, kSize)
             ->gameObject();
    engine::Image* icon = kit.Sprite(o, "Icon", slot.icon, {0, 0}, {84, 84});
    icon->raycastTarget = false;
    engine::Text* amount = kit.Label(o, "Amount", "x1", {34, 40}, {70, 44}, 34);
    amount->raycastTarget = false;
    amount->color = engine::Color::Rgb(Style::kGold);
    auto* button = o->AddComponent<Player::ItemSkillBtn>();
    button->itemType = slot.type;
    button->amountText = amount;
    // Hidden until the hero's start shows what it holds.
    button->AmountItem(0);
    // The icon and amount are children of this object and vanish with it; the frame is its parent
    // and stays visible as the empty slot.
    o->SetActive(false);
    // The key that uses it, over the slot's corner whether it is held or not.
    kit.Label(&frame->gameObject(), "Key", std::to_string(i + 1), {-46, -46}, {40, 40}, 28);
  }
}

}  // namespace Valdrin::Prefabs
