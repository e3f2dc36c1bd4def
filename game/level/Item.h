#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/config/HeroEnums.h"
#include "game/config/SoundID.h"

namespace engine {
class SpriteRenderer;
}

namespace Valdrin {

// A collectable lying in a section: coins, mystic scrolls, the hero's consumables and boosters.
// Touching it posts EventID::gotItem with its type; the level controller and the level quests do
// the rest. Dropped items come from the "SpawnObj" pool and go back to it; placed ones are removed.
class Item : public engine::Behaviour {
 public:
  ItemType itemType = ItemType::coin;
  // Only for boosters placed in the maps: the booster the pickup offers.
  BoosterType boosterType = BoosterType::None;
  std::string playerTag = "Player";
  // Indexed by the ItemType value.
  std::vector<std::string> itemSprites;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::string fxClaim;
  Tessary::Audio::SoundID gotItemSfx = Tessary::Audio::SoundID::ItemClaim;
  // Played for every other type when it is collected, so a pickup is always heard.
  Tessary::Audio::SoundID claimSfx = Tessary::Audio::SoundID::ItemClaim;
  Tessary::Audio::SoundID coinSfx = Tessary::Audio::SoundID::CoinSound;
  engine::Ref<engine::GameObject> coinRotation;
  engine::Ref<engine::GameObject> iconItem;
  // The booster's icon beats, so a booster reads apart from the hero's consumables.
  engine::Ref<engine::Behaviour> boosterPulse;

  void InitItem(ItemType type);

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Remove();
  void PlaySound(Tessary::Audio::SoundID id);
};

// Turns the spinning coin about its upright axis (a flat sprite squeezed and flipped).
class CoinSpin : public engine::Behaviour {
 public:
  float turnsPerSecond = 0.8f;

 protected:
  void Update() override;

 private:
  float phase_ = 0;
};

// Swells and shrinks its object about `scale` (a booster pickup's beat).
class PickupPulse : public engine::Behaviour {
 public:
  float scale = 1.3f;
  float amount = 0.18f;
  float beatsPerSecond = 1.5f;

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  float phase_ = 0;
};

}  // namespace Valdrin
