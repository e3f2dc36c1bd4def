/*
 * Builds the booster choice popup, the row of claimed boosters and the booster effects. The popup
 * is built at once, its cards sharing one toggle group and each reporting changes to its own view.
 * The claimed row and the effects are only set up here: BoosterClaimedRoot gets a function that
 * makes one slot per call, and the Templates registry gets one builder per effect id.
 */
#include "game/prefabs/BoosterPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiRect.h"
#include "game/player/AutoDisableObject.h"
#include "game/prefabs/CombatTemplates.h"
#include "game/prefabs/EffectTemplates.h"
#include "game/prefabs/MenuKit.h"
#include "game/prefabs/WindowFrame.h"
#include "game/ui/menus/BoosterClaimedRoot.h"
#include "game/ui/menus/PopUpSelectBooster.h"

namespace Valdrin::Prefabs {

namespace {

using engine::GameObject;

constexpr int kCards = 3;
constexpr glm::vec2 kCardSize{420, 560};
constexpr float kCardGap = 470;
constexpr float kSlot = 84;
constexpr float kSlotGap = 96;

UI::BoosterSelectView* BuildCard(const UiKit& kit, GameObject* panel, int index,
                                 engine::ToggleGroup* group) {
  GameObject* card = kit.world().CreateObject("Card" + std::to_string(index), panel);
  engine::Toggle* toggle = MenuKit::CardToggle(kit, card, kCardSize);
  // Centred on the middle card: indices 0, 1 and 2 land at -470, 0 and 470, which leaves 50
  // between cards 420 wide. The 1 is the middle index of three, so another kCards needs another
  // centre.
  card->GetComponent<engine::UiRect>()->anchoredPosition = {kCardGap * (index - 1), -10};
  auto* bg = toggle->gameObject().GetComponent<engine::Image>();
  bg->spriteId = "ui.booster.card";
  // The cast is unchecked, so CardToggle must have made the toggle's graphic an Image.
  static_cast<engine::Image*>(toggle->graphic.Get())->spriteId = "ui.booster.card.on";
  toggle->SetGroup(group);
  GameObject* face = &toggle->gameObject();
  auto* view = card->AddComponent<UI::BoosterSelectView>();
  view->toggle = toggle;
  view->iconBooster = kit.Sprite(face, "Icon", "ui.booster.hpPlus", {0, -130}, {220, 220});
  view->boosterName = kit.Label(face, "Name", "", {0, 40}, {380, 70}, 44);
  view->boosterName->color = engine::Color::Rgb(Style::kGold);
  view->boosterDes = kit.Label(face, "Description", "", {0, 160}, {360, 170}, 32);
  view->boosterDes->wrap = true;
  // Icon and texts are left out of pointer hits, so the face under them is what the pointer meets.
  // The casts give the list one element type.
  for (engine::Graphic* g : {static_cast<engine::Graphic*>(view->iconBooster.Get()),
                             static_cast<engine::Graphic*>(view->boosterName.Get()),
                             static_cast<engine::Graphic*>(view->boosterDes.Get())})
    g->raycastTarget = false;
  toggle->onValueChanged.AddListener(
      engine::UiEvent<bool>::Listener::Bind(view, &UI::BoosterSelectView::OnValueChanged));
  return view;
}

// Called later through BoosterClaimedRoot's function, so it makes its own UiKit from the world.
// Slots follow every 96 units: index 0 is centred at 42 and index 2 at 234, with 12 left between
// slots 84 wide.
UI::BoosterClaimedView* BuildClaimedRow(engine::World& world, GameObject& parent, int index) {
  UiKit kit(world);
  GameObject* row = kit.Node(&parent, "Booster" + std::to_string(index),
                             {kSlot / 2 + kSlotGap * static_cast<float>(index), kSlot / 2},
                             {kSlot, kSlot + 26}, MenuKit::kTopLeft);
  auto* view = row->AddComponent<UI::BoosterClaimedView>();
  // The row is 26 taller than the slot. Moving the slot up by half of that, 13, puts its lower
  // edge at 29 and leaves room for the stars, placed at 44, below it.
  kit.Sprite(row, "Slot", "ui.booster.slot", {0, -13}, {kSlot, kSlot});
  view->iconBooster = kit.Sprite(row, "Icon", "ui.booster.hpPlus", {0, -13}, {70, 70});
  for (GameObject* star : MenuKit::Stars(kit, row, {0, kSlot / 2 + 2}, 3, 24))
    view->listStar.emplace_back(star);
  // Taken as the first star's parent, so the list must not be empty.
  view->starRow = &view->listStar.front()->transform().Parent()->gameObject();
  for (engine::Image* image : row->GetComponentsInChildren<engine::Image>(true))
    image->raycastTarget = false;
  return view;
}

struct EffectLook {
  const char* id;
  const char* sprite;
  float size;
  float lifetime;
  int sparks;
  std::uint32_t sparkColor;
};

// Gold for a claim (a reward), ice for the frost of a hit, white sparks for a bounce.
const EffectLook kEffects[] = {
    {"fx.boosterClaim", "fx.booster.claim", 6, 0.5f, 16, 0xF2C14E},
    {"fx.boosterFrost", "fx.booster.frost", 2.6f, 0.35f, 8, 0x9BE7FF},
    {"fx.boosterBounce", "fx.booster.spark", 1.4f, 0.15f, 4, 0xF4F4F8},
};

void BuildEffect(GameObject& root, const EffectLook& look) {
  auto* sprite = root.AddComponent<engine::SpriteRenderer>();
  sprite->spriteId = look.sprite;
  sprite->size = {look.size, look.size};
  sprite->sortingLayer = CombatTemplates::kSortingLayer;
  sprite->orderInLayer = 2;
  root.AddComponent<FlashSprite>()->lifeTime = look.lifetime;
  // The burst is given 1.6 times the flash's time: 0.8 against 0.5 for the claim, 0.24 against
  // 0.15 for the bounce.
  AddBurst(
      root,
      {look.sparks, look.lifetime * 1.6f, 8, 0.45f, {0, 0}, engine::Color::Rgb(look.sparkColor)},
      CombatTemplates::kSortingLayer, 3);
  root.AddComponent<EffectBurst>();
}

}  // namespace

void RegisterBoosterEffects(engine::World& world) {
  auto& templates = world.Get<engine::Templates>();
  for (const EffectLook& look : kEffects)
    templates.Register(look.id, [look](GameObject& root) { BuildEffect(root, look); });
}

void BuildPopUpSelectBooster(const UiKit& kit, GameObject* layer) {
  auto* popup = MakeWindow<UI::PopUpSelectBooster>(kit, layer, "PopUpSelectBooster");
  GameObject* panel = &kit.WindowBody(&popup->gameObject(), {1500, 900})->gameObject();
  kit.Label(panel, "Title", "Choose a booster", {0, -380}, {900, 80}, Style::kTitleSize);
  auto* group = panel->AddComponent<engine::ToggleGroup>();
  // Lets the group have no card on, the state in which the continue button is hidden.
  group->allowSwitchOff = true;
  for (int i = 0; i < kCards; ++i)
    popup->boosterSelectViews.emplace_back(BuildCard(kit, panel, i, group));
  popup->continueButton =
      kit.TextButton(panel, "Continue", "Continue", {0, 360}, true,
                     Call(popup, &UI::PopUpSelectBooster::OnContinueButtonClick));
  // The first card takes the focus: the continue button shows only once a card is on.
  popup->firstSelected = popup->boosterSelectViews.front()->toggle.Get();
}

void BuildBoosterClaimed(const UiKit& kit, GameObject* hud) {
  // Wide enough for eleven slots at 96 each, 1056 in all.
  GameObject* root =
      kit.Node(hud, "BoosterClaimed", {30, 170}, {kSlotGap * 11, kSlot + 30}, MenuKit::kTopLeft);
  root->GetComponent<engine::UiRect>()->pivot = {0, 0};
  auto* claimed = root->AddComponent<UI::BoosterClaimedRoot>();
  claimed->rootBoosterClaimed = root;
  // The function below outlives this call, so it keeps the world's pointer and not a reference to
  // kit, which may be gone when a row is made.
  engine::World* world = &kit.world();
  claimed->boosterClaimedView = [world](GameObject& parent, int index) {
    return BuildClaimedRow(*world, parent, index);
  };
}

}  // namespace Valdrin::Prefabs
