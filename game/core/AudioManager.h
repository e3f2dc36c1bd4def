#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/config/SoundID.h"
#include "game/data/SavedRecords.h"

namespace engine {
class AudioSource;
}

namespace Tessary::Audio {

struct SoundIDClipPair {
  SoundID m_SoundID = SoundID::None;
  std::string m_AudioClip;
};

// Music and sound effects by SoundID, and the player's sound settings (stored as JSON under
// "AudioSettings"). Effects closer together than m_MinSoundInterval seconds of game time are
// dropped, so a burst of hits does not pile up into noise.
class AudioManager : public engine::Behaviour {
 public:
  static constexpr std::string_view kAudioSettingsKey = "AudioSettings";

  engine::Ref<engine::AudioSource> m_MusicSource;
  engine::Ref<engine::AudioSource> m_EffectSource;
  float m_MinSoundInterval = 0.1f;
  std::vector<SoundIDClipPair> m_Sounds;
  float m_LastSoundPlayTime = 0;
  std::map<SoundID, std::string> m_Clips;
  AudioSettings m_AudioSettings;

  // The run's manager (the last one woken in the current World), or null: gameplay objects play
  // their effects through it, so the effects switch and the minimum interval hold for them too.
  static AudioManager* Existing();

  // The clip table of every SoundID: each sound's clip id is its SoundID name.
  static std::vector<SoundIDClipPair> DefaultSounds();

  bool EnableMusic() const { return m_AudioSettings.EnableMusic; }
  void EnableMusic(bool value);
  bool EnableSfx() const { return m_AudioSettings.EnableSfx; }
  void EnableSfx(bool value);
  bool EnableVibrate() const { return m_AudioSettings.EnableVibrate; }
  void EnableVibrate(bool value) { m_AudioSettings.EnableVibrate = value; }
  float MasterVolume() const { return m_AudioSettings.MasterVolume; }
  void MasterVolume(float value);

  // Keeps what is playing: music runs on across states.
  void PlayMusic(SoundID soundID, bool looping);
  void PlayMusic(const std::string& clip, bool looping);
  void StopMusic();
  void PlayEffect(SoundID soundID);
  void PlayEffect(const std::string& clip);
  void PlayVibrate();
  void PlayVibrateHard();

  void SaveAudioSetting();
  // The stored settings; all on with volume 1 when none are stored. Unreadable ones are logged and
  // replaced by the defaults (the damaged text stays stored until the next save).
  AudioSettings LoadAudioSetting();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void BuildClips();
  const std::string* ClipOf(SoundID soundID);
  bool clipsBuilt_ = false;
};

}  // namespace Tessary::Audio
