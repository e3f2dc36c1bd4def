/*
 * Carries the hero's usable items from button to effect. WireItemButtons fills one slot per item
 * type, sets the level's starting amounts and subscribes RunActiveItemSkill to the clicks, while
 * OnGotActiveSkill brings up the button of an item gained later. Using an item applies its effect
 * at once, except for bombs, which leave their kind in bombType and wait for the throw animation's
 * event to reach ThrowBomb. Wiring has to come before pickups and clicks, because ItemButton only
 * reads the slots.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SpawnService.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/config/StaticValue.h"
#include "game/core/AudioManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extentions.h"
#include "game/core/RunReport.h"
#include "game/player/CharacterBase.h"
#include "game/player/FreezeBomb.h"
#include "game/player/ItemSkillBtn.h"
#include "game/player/MolotovBullet.h"

namespace Valdrin::Player::Controller {

namespace {

// Decides which types show an amount on their button and receive kBombThrows when picked up.
bool IsBomb(ItemType type) {
  return type == ItemType::freezeBomb || type == ItemType::molotov;
}

// The two bombs serve two throws each.
constexpr int kBombThrows = 2;

void PlayClip(const char* clip) {
  if (auto* audio = Tessary::Audio::AudioManager::Existing()) audio->PlayEffect(std::string(clip));
}

}  // namespace

void CharacterBase::WireItemButtons() {
  auto find = [&](engine::Ref<ItemSkillBtn>& slot, ItemType type) {
    if (!slot)
      for (ItemSkillBtn* b : world().FindObjectsOfType<ItemSkillBtn>(true))
        if (b->itemType == type) {
          slot = b;
          break;
        }
    if (!slot) {
      // No on-screen button (the sandbox without its HUD, a test map): a hidden button of the
      // hero's own, so the keys still use items.
      engine::GameObject* o = world().CreateObject(
          std::string("ItemSkillBtn ") + std::string(EnumName(type)), &gameObject());
      ItemSkillBtn* own = o->AddComponent<ItemSkillBtn>();
      own->itemType = type;
      own->AmountItem(0);
      slot = own;
    }
    // Reached for found and created buttons alike, so the list holds one entry for each find call
    // below.
    itemSkillButtons.push_back(slot);
  };
  // Emptied first, so that wiring again does not list a button twice.
  itemSkillButtons.clear();
  find(healthItemSkill, ItemType::health);
  find(shieldItemSkill, ItemType::shield);
  find(freezeBombItemSkill, ItemType::freezeBomb);
  find(molotovItemSkill, ItemType::molotov);
  find(invisibleCloakItemSkill, ItemType::invisibilityCloak);
  // A new level starts with the level's items only, whatever the screen's buttons held before.
  for (auto& b : itemSkillButtons) b->AmountItem(0);
  // Types that ItemButton does not know yield null and are skipped.
  for (const Datas::HeroItem& item : startItems)
    if (ItemSkillBtn* b = ItemButton(item.itemType)) {
      b->AmountItem(item.amount);
      b->gameObject().SetActive(item.amount > 0);
      b->SetStateAmountText(IsBomb(item.itemType) && item.amount > 0);
    }
  // Comes after the starting amounts are set, so it hides just the buttons that ended up with
  // nothing.
  DeactiveSkillButton();
  using Handler = engine::Multicast<ItemType>::Handler;
  Handler handler = Handler::Bind(this, &CharacterBase::RunActiveItemSkill);
  for (auto& b : itemSkillButtons)
    if (b && !b->onClick.Contains(handler)) b->onClick.Add(handler);
}

// Gives null for a type without a button and also for a slot that is still empty, so callers test
// the result.
ItemSkillBtn* CharacterBase::ItemButton(ItemType type) const {
  switch (type) {
    case ItemType::health:
      return healthItemSkill.Get();
    case ItemType::shield:
      return shieldItemSkill.Get();
    case ItemType::freezeBomb:
      return freezeBombItemSkill.Get();
    case ItemType::molotov:
      return molotovItemSkill.Get();
    case ItemType::invisibilityCloak:
      return invisibleCloakItemSkill.Get();
    default:
      return nullptr;
  }
}

// The hero carries one item at a time: a single visible button, whatever its type, blocks the next
// one. A dead hero gets none.
bool CharacterBase::CanGetItem() const {
  if (!Alive()) return false;
  for (const auto& b : itemSkillButtons)
    if (b && b->gameObject().activeSelf()) return false;
  return true;
}

void CharacterBase::OnGotActiveSkill(ItemType type) {
  ItemSkillBtn* button = ItemButton(type);
  if (!button) return;
  // CanGetItem looks at the buttons as they stood before this one changes, so the state before the
  // pickup decides.
  button->gameObject().SetActive(CanGetItem());
  if (!IsBomb(type)) return;
  button->AmountItem(kBombThrows);
  button->SetStateAmountText(true);
}

// Hides the buttons with no amount left and leaves the others as they are, so it can be called
// after any change of amounts.
void CharacterBase::DeactiveSkillButton() {
  for (auto& b : itemSkillButtons) {
    if (!b || b->AmountItem() > 0) continue;
    b->SetStateAmountText(false);
    b->gameObject().SetActive(false);
  }
}

void CharacterBase::RunActiveItemSkill(ItemType type) {
  // A refused use returns before the event and the report, so neither of them counts it.
  if (!CanUseItem()) return;
  using Tessary::DesignPatterns::Observers::EventDispatcher;
  if (auto* bus = world().FindObjectOfType<EventDispatcher>()) bus->PostEvent(EventID::useItem);
  RunReport& report = ReportOf(world());
  report.Add("itemsUsed");
  report.AddTo("itemsUsedByType", EnumName(type));
  switch (type) {
    case ItemType::health:
      PlayClip("item.heal");
      Healing(StaticValue::healingItem);
      break;
    case ItemType::shield:
      PlayClip("item.shield");
      RunShield(kShieldItemSeconds);
      break;
    case ItemType::freezeBomb:
    case ItemType::molotov: {
      // Kept in a member because the throw may happen later, from an animation event that carries
      // only a name.
      bombType = type == ItemType::freezeBomb ? BombType::FreezeBoom : BombType::Molotov;
      // Serves only to tell whether the animation started; the throw itself is triggered through
      // OnAnimationTrigger.
      engine::TrackEntryPtr entry;
      if (animationHandle)
        entry = animationHandle->PlayAnimationForState(evenThrowBomb, 1, false, true);
      // Without the throw's animation there is no event to wait for: it leaves the hand at once.
      if (!entry) ThrowBomb();
      break;
    }
    case ItemType::invisibilityCloak:
      PlayClip("item.cloak");
      RunInvisibilityCloak();
      break;
    default:
      break;
  }
  // A bomb still waiting for its animation event reads bombType, not the button, so hiding the
  // button here does not cancel the throw.
  DeactiveSkillButton();
}

// The delayed half of a bomb use. The event's name has to equal evenThrowBomb, the same string
// that names the throw animation; other events are ignored.
void CharacterBase::OnAnimationTrigger(const std::string& name) {
  if (name == evenThrowBomb) ThrowBomb();
}

void CharacterBase::ThrowBomb() {
  // The hero may have died between using the item and the animation's event.
  if (!Alive()) return;
  auto& pool = world().Get<engine::SpawnService>();
  using Tessary::Utilities::Extentions;
  if (bombType != BombType::None) PlayClip("item.throw");
  if (bombType == BombType::Molotov) {
    engine::GameObject* bottle =
        pool.Spawn(Extentions::kSpawnPool, molotovTemplate, transform().Position());
    // The spawn may give no object, or one without the component; then nothing is launched.
    if (auto* molotov = bottle ? bottle->GetComponent<MolotovBullet>() : nullptr)
      molotov->InitMolotov(IsFlip);
  } else if (bombType == BombType::FreezeBoom) {
    // The freeze bomb leaves from its own spawn point if the hero has one, while the molotov
    // starts at the hero's position.
    glm::vec3 at = posSpawnBomb ? posSpawnBomb->transform().Position() : transform().Position();
    engine::GameObject* bomb = pool.Spawn(Extentions::kSpawnPool, freezeBombTemplate, at);
    if (auto* freeze = bomb ? bomb->GetComponent<FreezeBomb>() : nullptr)
      freeze->InitFreezeBomb(IsFlip);
  }
}

}  // namespace Valdrin::Player::Controller
