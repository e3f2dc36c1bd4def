/*
 * Turns play and stop calls into backend voices and tracks by clock when each should end. Start
 * fills a Voice with its end time and the volume sent; Refresh later retires voices whose time is
 * up and sends a volume only when it has changed. The main clip and the one-shots share this path,
 * and disabling stops both before the source leaves Audio.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace engine {

float AudioSource::EffectiveVolume(float scale) const {
  if (mute) return 0;
  // The clamp comes before the listener volume: volume 0.8 at scale 2 counts as 1, which the
  // listener volume then scales.
  return std::clamp(volume * scale, 0.0f, 1.0f) * world().Get<Audio>().ListenerVolume();
}

int AudioSource::Start(const std::string& id, bool looping, float scale, Voice& out) {
  Audio& audio = world().Get<Audio>();
  auto length = audio.ClipLength(id);
  if (!length) {
    audio.ReportMissingClip(id);
    return -1;
  }
  out.scale = scale;
  out.looping = looping;
  out.endsAt = audio.Now() + *length;
  out.sentVolume = EffectiveVolume(scale);
  out.id = audio.Backend().Play(id, out.sentVolume, looping);
  return out.id;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled() || clip.empty()) return;
  if (mainPlaying_) world().Get<Audio>().Backend().Stop(main_.id);
  // A failed start leaves mainPlaying_ false, so a stale or -1 id is not passed to Stop later.
  mainPlaying_ = Start(clip, loop, 1, main_) >= 0;
}

void AudioSource::Stop() {
  AudioBackend& backend = world().Get<Audio>().Backend();
  if (mainPlaying_) backend.Stop(main_.id);
  mainPlaying_ = false;
  for (Voice& v : oneShots_) backend.Stop(v.id);
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
  if (!isActiveAndEnabled() || oneShotClip.empty()) return;
  Voice v;
  if (Start(oneShotClip, false, volumeScale, v) >= 0) oneShots_.push_back(v);
}

bool AudioSource::isPlaying() const {
  if (!mainPlaying_) return false;
  return main_.looping || world().Get<Audio>().Now() < main_.endsAt;
}

void AudioSource::Refresh() {
  Audio& audio = world().Get<Audio>();
  double now = audio.Now();
  if (mainPlaying_ && !main_.looping && now >= main_.endsAt) mainPlaying_ = false;
  // No looping test is needed here, since PlayOneShot starts its voices with looping false.
  std::erase_if(oneShots_, [now](const Voice& v) { return now >= v.endsAt; });
  auto push = [&](Voice& v) {
    float target = EffectiveVolume(v.scale);
    if (target != v.sentVolume) {
      v.sentVolume = target;
      audio.Backend().SetVolume(v.id, target);
    }
  };
  if (mainPlaying_) push(main_);
  for (Voice& v : oneShots_) push(v);
}

void AudioSource::EngineEnable() { world().Get<Audio>().Add(*this); }

void AudioSource::EngineDisable() {
  Stop();
  world().Get<Audio>().Remove(*this);
}

}  // namespace engine
