/*
 * Builds the collectable item and its claim sparks, and connects them to the systems that create
 * pickups. Items arrive by two routes that share BuildItem: the template store builds them by name
 * and the pickup factory then sets their type, or the section builder calls BuildPlaced with the
 * map's data. Register must run before a section is built, because it supplies the section
 * builder's pickup callback.
 */
#include "game/prefabs/PickupTemplates.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/config/EnumNames.h"
#include "game/config/Layers.h"
#include "game/level/Item.h"
#include "game/level/PickupFactory.h"
#include "game/level/SectionData.h"
#include "game/prefabs/EffectTemplates.h"
#include "game/prefabs/SectionBuilder.h"

namespace Valdrin::Prefabs {

namespace {

constexpr float kItemSize = 1.6f;

// The order sorts pictures within the pickup layer: glow 0, coin and icon 1, sparks 3.
engine::SpriteRenderer* AddPicture(engine::GameObject& o, std::string id, int order) {
  auto* s = o.AddComponent<engine::SpriteRenderer>();
  s->spriteId = std::move(id);
  s->size = {kItemSize, kItemSize};
  s->sortingLayer = PickupTemplates::kSortingLayer;
  s->orderInLayer = order;
  return s;
}

// Gold #F2C14E sparks: the claim reads as a reward whatever was taken.
void BuildClaimFx(engine::GameObject& root) {
  auto* p = root.AddComponent<engine::ParticleSystem>();
  p->burstCount = 12;
  p->lifetime = 0.4f;
  p->startSpeed = 5;
  p->size = 0.5f;
  p->gravity = {0, -3};
  p->color = engine::Color::Rgb(0xF2C14E, 0.9f);
  p->sortingLayer = PickupTemplates::kSortingLayer;
  p->orderInLayer = 3;
  root.AddComponent<EffectBurst>();
}

}  // namespace

void PickupTemplates::BuildItem(engine::GameObject& root) {
  engine::World& w = root.world();
  root.layer = Layers::Pickup;
  auto* collider = root.AddComponent<engine::CircleCollider>();
  // The radius is 0.72, so the trigger is slightly smaller than the 1.6 wide picture.
  collider->radius = kItemSize * 0.45f;
  collider->isTrigger = true;
  AddPicture(root, "pickup.glow", 0);
  engine::GameObject* coin = w.CreateObject("CoinRotation", &root);
  AddPicture(*coin, "pickup.coin", 1);
  coin->AddComponent<CoinSpin>();
  engine::GameObject* icon = w.CreateObject("IconItem", &root);
  auto* item = root.AddComponent<Item>();
  item->spriteRenderer = AddPicture(*icon, "pickup.coin", 1);
  for (auto& [type, name] : EnumTraits<ItemType>::entries) {
    auto index = static_cast<size_t>(type);
    // The list is indexed by the enum's value and grows as needed, so the entries may come in any
    // order and unused values keep an empty name.
    if (item->itemSprites.size() <= index) item->itemSprites.resize(index + 1);
    item->itemSprites[index] = fmt::format("pickup.{}", name);
  }
  item->fxClaim = std::string(kFxClaim);
  item->coinRotation = coin;
  item->iconItem = icon;
  item->boosterPulse = icon->AddComponent<PickupPulse>();
  item->InitItem(ItemType::coin);
}

void PickupTemplates::BuildPlaced(engine::GameObject& parent, const Maps::PickupData& pickup) {
  engine::GameObject* o =
      parent.world().CreateObject(fmt::format("Pickup-{}", EnumName(pickup.itemType)), &parent);
  o->transform().SetPosition({pickup.position.x, pickup.position.y, 0});
  BuildItem(*o);
  auto* item = o->GetComponent<Item>();
  // BuildItem has already set the item up as a coin; this second call switches it to the type the
  // map asks for.
  item->InitItem(pickup.itemType);
  item->boosterType = pickup.boosterType;
}

void PickupTemplates::Register(engine::World& world) {
  auto& templates = world.Get<engine::Templates>();
  templates.Register(std::string(kItem), &BuildItem);
  templates.Register(std::string(kFxClaim), &BuildClaimFx);
  world.Get<Maps::PickupFactory>().initItem = [](engine::GameObject& o, ItemType type) {
    // Objects without an Item are left alone.
    if (auto* item = o.GetComponent<Item>()) item->InitItem(type);
  };
  world.Get<SectionBuildContext>().pickupBuilder = &BuildPlaced;
}

}  // namespace Valdrin::Prefabs
