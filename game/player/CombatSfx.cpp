/*
 * Plays combat sounds by id or clip name through the AudioManager that already exists, and stays
 * silent when there is none.
 */
#include "game/player/CombatSfx.h"

#include "engine/core/World.h"
#include "game/core/AudioManager.h"

namespace Valdrin::Player {

void PlayCombatSfx(engine::World& /*world*/, Tessary::Audio::SoundID id) {
  if (auto* audio = Tessary::Audio::AudioManager::Existing()) audio->PlayEffect(id);
}

void PlayCombatSfx(engine::World& /*world*/, const std::string& clip) {
  if (clip.empty()) return;
  if (auto* audio = Tessary::Audio::AudioManager::Existing()) audio->PlayEffect(clip);
}

}  // namespace Valdrin::Player
