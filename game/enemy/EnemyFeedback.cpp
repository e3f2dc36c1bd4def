/*
 * Enemy code calls these helpers for one-off sounds and damage numbers; each looks up what it
 * needs through the world on every call and quietly does nothing when a piece is absent.
 */
#include "game/enemy/EnemyFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "game/core/AudioManager.h"
#include "game/core/Extentions.h"
#include "game/core/IDamageNumber.h"

namespace Valdrin::Enemy {

void PlayEnemySound(engine::World& world, const std::string& clip) {
  if (clip.empty()) return;
  auto* audio = static_cast<Tessary::Audio::AudioManager*>(
      world.SingleInstance(typeid(Tessary::Audio::AudioManager)).Get());
  if (audio) audio->PlayEffect(clip);
}

void ShowDamageText(engine::World& world, const std::string& textTemplate, glm::vec3 at,
                    int amount) {
  if (textTemplate.empty() || !world.Get<engine::Templates>().Has(textTemplate)) return;
  engine::GameObject* text = Tessary::Utilities::Extentions::SpawnText(at, textTemplate);
  if (!text) return;
  // The text is already in the level here; the component is looked up only to hand it the amount.
  if (auto* number = text->GetComponent<IDamageNumber>()) number->ShowDamage(amount, false);
}

}  // namespace Valdrin::Enemy
