#include "game/player/CombatSfx.h"

#include "engine/core/World.h"
#include "game/core/AudioManager.h"
#include "game/player/CharacterBase.h"

namespace Valdrin::Player {

void PlayCombatSfx(engine::World& world, Tessary::Audio::SoundID id) {
  if (id == Tessary::Audio::SoundID::None) return;
  if (auto* audio = world.FindObjectOfType<Tessary::Audio::AudioManager>()) {
    audio->PlayEffect(id);
    return;
  }
  if (auto* hero = Controller::CharacterBase::instance()) hero->PlaySfx(id);
}

}  // namespace Valdrin::Player
