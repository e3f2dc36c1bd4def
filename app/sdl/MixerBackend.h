#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioBackend.h"

namespace engine {
class Log;
class SoundBank;
}  // namespace engine

namespace Valdrin::App {

// Plays the generated clips through SDL_mixer, one mixer channel per voice. The clips are
// rendered from the recipes in the device's own format: the effects when the device opens, each
// music loop when it first plays (a run plays one or two of them; all three are some 20 MB).
class MixerBackend : public engine::AudioBackend {
 public:
  // Null (after a warning) when no sound device can be opened: the game then runs silent. `bank`
  // must outlive the backend.
  static std::unique_ptr<MixerBackend> Open(const engine::SoundBank& bank, engine::Log& log);
  ~MixerBackend() override;

  int Play(const std::string& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;

 private:
  MixerBackend(const engine::SoundBank& bank, engine::Log& log) : bank_(bank), log_(log) {}
  int ChannelOf(int voice) const;
  void Render(const std::string& id);

  const engine::SoundBank& bank_;
  engine::Log& log_;
  int rate_ = 44100;
  int channels_ = 2;
  struct Clip {
    std::vector<Sint16> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  std::map<std::string, Clip, std::less<>> clips_;
  std::vector<int> channelVoice_;
  int nextVoice_ = 0;
};

}  // namespace Valdrin::App
