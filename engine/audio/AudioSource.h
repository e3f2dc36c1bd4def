#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Audio;

// Plays clips by id. One main clip (Play/Stop, optionally looping) plus overlapping one-shots.
// Changes to volume and mute reach sounds already playing at the end of the frame; disabling the
// source stops everything it plays.
class AudioSource : public Component {
 public:
  std::string clip;
  bool loop = false;
  bool mute = false;
  float volume = 1;

  void Play();
  void Stop();
  void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1);
  // The main clip is sounding: looping, or started less than its length ago.
  bool isPlaying() const;

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  friend class Audio;
  struct Voice {
    int id = -1;
    double endsAt = 0;  // real time; ignored when looping
    bool looping = false;
    float scale = 1;
    float sentVolume = -1;
  };
  float EffectiveVolume(float scale) const;
  int Start(const std::string& id, bool looping, float scale, Voice& out);
  // Pushes changed volumes and drops finished one-shots.
  void Refresh();

  Voice main_;
  bool mainPlaying_ = false;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
