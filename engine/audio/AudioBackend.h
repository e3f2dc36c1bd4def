#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

// What actually makes sound: the SDL_mixer front end, or the headless recorder. Volumes passed
// here are final (source volume, mute, one-shot scale and listener volume already applied).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a clip; returns a voice id >= 0, or -1 when the clip cannot be played.
  virtual int Play(const std::string& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
};

// Records what would have been heard, so tests and headless runs can assert it.
class HeadlessAudioBackend : public AudioBackend {
 public:
  struct Played {
    std::string clip;
    // Game time at which the clip started.
    double time = 0;
    float volume = 1;
    bool loop = false;
    bool stopped = false;
  };

  explicit HeadlessAudioBackend(World& world) : world_(world) {}

  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;

  // Every clip started, in order; `volume` follows later volume changes while it plays.
  const std::vector<Played>& Heard() const { return heard_; }
  void Clear() { heard_.clear(); }

 private:
  World& world_;
  std::vector<Played> heard_;
};

}  // namespace engine
