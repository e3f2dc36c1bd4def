#include "game/level/Item.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SpawnService.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/core/AudioManager.h"
#include "game/core/Extentions.h"
#include "game/level/LevelEvents.h"
#include "game/level/LevelHero.h"

namespace Valdrin {

void Item::InitItem(ItemType type) {
  itemType = type;
  auto index = static_cast<size_t>(type);
  if (spriteRenderer && index < itemSprites.size()) spriteRenderer->spriteId = itemSprites[index];
  bool coin = type == ItemType::coin;
  if (coinRotation) coinRotation->SetActive(coin);
  if (iconItem) iconItem->SetActive(!coin);
  if (boosterPulse) boosterPulse->SetEnabled(type == ItemType::booster);
}

void Item::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(playerTag) || !gameObject().activeInHierarchy()) return;
  engine::World& w = world();
  if (itemType == ItemType::booster) {
    Maps::PostLevelEvent(w, EventID::gotItem, ItemType::booster);
    PlaySound(gotItemSfx);
    w.Destroy(&gameObject());
    return;
  }
  if (itemType != ItemType::coin && itemType != ItemType::mysticScroll) {
    // The hero picks it up later, once it can take it.
    Maps::ILevelHero* hero = Maps::CurrentHero(w);
    if (!hero || !hero->CanGetItem()) return;
  }
  // Off the ground before anyone hears of it, so a second touch in the same step finds nothing.
  glm::vec3 at = transform().Position();
  ItemType type = itemType;
  Remove();
  Maps::PostLevelEvent(w, EventID::gotItem, type);
  PlaySound(type == ItemType::coin ? coinSfx : claimSfx);
  if (!fxClaim.empty())
    w.Get<engine::SpawnService>().Spawn(Tessary::Utilities::Extentions::kSpawnPool, fxClaim, at);
}

void Item::Remove() {
  // Drops go back to the pool; pickups placed in the map have none and are gone for good.
  if (!world().Get<engine::SpawnService>().Despawn(&gameObject())) gameObject().SetActive(false);
}

void Item::PlaySound(Tessary::Audio::SoundID id) {
  if (auto* audio = Tessary::Audio::AudioManager::Existing()) audio->PlayEffect(id);
}

void CoinSpin::Update() {
  phase_ = std::fmod(phase_ + world().time().DeltaTime() * turnsPerSecond, 1.0f);
  float width = std::cos(phase_ * 2 * 3.14159265f);
  // Never quite edge-on, so the coin does not blink out.
  float x = std::copysign(std::max(std::abs(width), 0.08f), width);
  glm::vec3 s = transform().LocalScale();
  transform().SetLocalScale({x, s.y, s.z});
}

void PickupPulse::OnDisable() {
  phase_ = 0;
  transform().SetLocalScale({1, 1, 1});
}

void PickupPulse::Update() {
  phase_ = std::fmod(phase_ + world().time().DeltaTime() * beatsPerSecond, 1.0f);
  float s = scale * (1 + amount * std::sin(phase_ * 2 * 3.14159265f));
  transform().SetLocalScale({s, s, 1});
}

}  // namespace Valdrin
