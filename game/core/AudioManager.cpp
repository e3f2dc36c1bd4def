/*
 * Plays music and effects through two optional audio sources and applies the player's sound
 * settings to them. Waking registers the manager in a slot of the World, which is how Existing
 * finds it. Enabling loads the stored settings and disabling saves them. Sounds asked for by id
 * are turned into clips through a map built once from m_Sounds, then take the same path as sounds
 * given by clip.
 */
#include "game/core/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "game/core/Vibration.h"
#include "game/data/RecordStore.h"

namespace Tessary::Audio {

std::vector<SoundIDClipPair> AudioManager::DefaultSounds() {
  std::vector<SoundIDClipPair> sounds;
  for (auto& [id, name] : Valdrin::EnumTraits<SoundID>::entries)
    if (id != SoundID::None) sounds.push_back({id, std::string(name)});
  return sounds;
}

// The downcast relies on Awake having stored an AudioManager under this same type key; nothing
// else may be put in that slot.
AudioManager* AudioManager::Existing() {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  return static_cast<AudioManager*>(world->SingleInstance(typeid(AudioManager)).Get());
}

void AudioManager::Awake() {
  world().SingleInstance(typeid(AudioManager)) = static_cast<engine::Object*>(this);
  if (m_Sounds.empty()) m_Sounds = DefaultSounds();
}

// A manager woken later may have taken the slot, so it is cleared only while it still points here.
void AudioManager::OnDestroy() {
  auto& slot = world().SingleInstance(typeid(AudioManager));
  if (slot.Get() == this) slot.Reset();
}

void AudioManager::Start() {
  BuildClips();
}

// Runs once, from Start or from the first ClipOf, whichever comes first. Later changes to m_Sounds
// do not reach m_Clips.
void AudioManager::BuildClips() {
  if (clipsBuilt_) return;
  clipsBuilt_ = true;
  m_Clips.clear();
  for (const SoundIDClipPair& pair : m_Sounds)
    if (!m_Clips.emplace(pair.m_SoundID, pair.m_AudioClip).second)
      world().log().Warning(
          "[AudioManager] {} appears twice in the clip table; the first clip is used",
          Valdrin::EnumName(pair.m_SoundID));
}

// The loaded values go through the setters because these also mute the sources and set the
// listener volume; filling m_AudioSettings alone would change nothing audible.
void AudioManager::OnEnable() {
  m_AudioSettings = LoadAudioSetting();
  EnableMusic(m_AudioSettings.EnableMusic);
  EnableSfx(m_AudioSettings.EnableSfx);
  EnableVibrate(m_AudioSettings.EnableVibrate);
  MasterVolume(m_AudioSettings.MasterVolume);
}

void AudioManager::OnDisable() {
  SaveAudioSetting();
}

void AudioManager::EnableMusic(bool value) {
  m_AudioSettings.EnableMusic = value;
  if (m_MusicSource) m_MusicSource->mute = !value;
}

void AudioManager::EnableSfx(bool value) {
  m_AudioSettings.EnableSfx = value;
  if (m_EffectSource) m_EffectSource->mute = !value;
}

void AudioManager::MasterVolume(float value) {
  // std::clamp would let NaN through, so it is refused and the previous volume stays.
  if (std::isnan(value)) return;
  value = std::clamp(value, 0.0f, 1.0f);
  m_AudioSettings.MasterVolume = value;
  world().Get<engine::Audio>().SetListenerVolume(value);
}

const std::string* AudioManager::ClipOf(SoundID soundID) {
  // Effects may be asked for before this manager's first frame (the start-up plays none, but a
  // scene object's Start may run first).
  BuildClips();
  auto it = m_Clips.find(soundID);
  if (it == m_Clips.end()) {
    world().log().Warning("[AudioManager] no clip for sound {}", Valdrin::EnumName(soundID));
    return nullptr;
  }
  return &it->second;
}

void AudioManager::PlayMusic(SoundID soundID, bool looping) {
  if (const std::string* clip = ClipOf(soundID)) PlayMusic(*clip, looping);
}

// A different clip does not replace the one playing; call StopMusic first to switch.
void AudioManager::PlayMusic(const std::string& clip, bool looping) {
  if (!m_MusicSource || m_MusicSource->isPlaying()) return;
  m_MusicSource->clip = clip;
  m_MusicSource->loop = looping;
  m_MusicSource->Play();
}

void AudioManager::StopMusic() {
  if (m_MusicSource) m_MusicSource->Stop();
}

void AudioManager::PlayEffect(SoundID soundID) {
  // None means silence by choice, so it returns before ClipOf can log a missing clip.
  if (soundID == SoundID::None) return;
  if (const std::string* clip = ClipOf(soundID)) PlayEffect(*clip);
}

void AudioManager::PlayEffect(const std::string& clip) {
  if (!m_EffectSource) return;
  // Spaced in real time: while a popup stops game time (pause, booster choice, rewards) its
  // sounds would otherwise all fall within the same instant and only the first would play.
  float now = static_cast<float>(world().time().UnscaledTime());
  // All clips share one interval, and dropped ones do not extend it: after a sound at 1.00 s with
  // the 0.1 s default, one at 1.06 is dropped and one at 1.11 plays.
  if (now - m_LastSoundPlayTime < m_MinSoundInterval) return;
  m_EffectSource->PlayOneShot(clip);
  m_LastSoundPlayTime = now;
}

void AudioManager::PlayVibrate() {
  if (EnableVibrate()) Vibration::Vibrate(world(), 20);
}

void AudioManager::PlayVibrateHard() {
  if (EnableVibrate()) Vibration::Vibrate(world(), 40);
}

void AudioManager::SaveAudioSetting() {
  world().Get<engine::Preferences>().SetString(kAudioSettingsKey, Data::ToJson(m_AudioSettings));
}

AudioSettings AudioManager::LoadAudioSetting() {
  return Data::LoadStoredRecord(world().Get<engine::Preferences>(), world().log(),
                                kAudioSettingsKey, AudioSettings{});
}

}  // namespace Tessary::Audio
