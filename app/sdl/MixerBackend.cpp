/*
 * Plays the sounds of a SoundBank through SDL_mixer. Open starts the device and renders the
 * effects in its rate and channel count, while music is rendered when first played. Callers hold
 * voice numbers, not channels, because a channel passes to another sound once it is free; Stop and
 * SetVolume look up the channel and do nothing when the voice has ended.
 */
#include "app/sdl/MixerBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

namespace Valdrin::App {

namespace {
constexpr int kChannels = 32;
}

std::unique_ptr<MixerBackend> MixerBackend::Open(const engine::SoundBank& bank, engine::Log& log) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Warning("No sound: {}", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    log.Warning("No sound: {}", Mix_GetError());
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The device may settle on values other than those requested, so clips are rendered to what it
  // reports.
  Mix_QuerySpec(&rate, &format, &channels);
  // Render writes 16-bit samples only, so another format means running without sound.
  if (format != AUDIO_S16SYS) {
    log.Warning("No sound: the device wants sample format {:#x}", format);
    Mix_CloseAudio();
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<MixerBackend> backend(new MixerBackend(bank, log));
  backend->channelVoice_.assign(kChannels, -1);
  backend->rate_ = rate;
  backend->channels_ = channels;
  for (auto& [id, e] : bank.effects) backend->Render(id);
  return backend;
}

// Copies each mono sample to every output channel: 100 samples in stereo become 200 values.
void MixerBackend::Render(const std::string& id) {
  std::vector<float> mono = bank_.Render(id, rate_);
  Clip& clip = clips_[id];
  clip.pcm.resize(mono.size() * static_cast<size_t>(channels_));
  for (size_t i = 0; i < mono.size(); ++i) {
    auto s = static_cast<Sint16>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767));
    for (int c = 0; c < channels_; ++c) clip.pcm[i * static_cast<size_t>(channels_) + static_cast<size_t>(c)] = s;
  }
  // The chunk points into clip.pcm without copying it, so that buffer must not be resized while
  // the chunk exists.
  clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.pcm.data()),
                                 static_cast<Uint32>(clip.pcm.size() * sizeof(Sint16)));
}

MixerBackend::~MixerBackend() {
  // Playback stops before the samples are freed.
  Mix_HaltChannel(-1);
  for (auto& [id, clip] : clips_)
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
  Mix_CloseAudio();
}

// A finished sound leaves its voice number behind, so the channel must also still be playing.
int MixerBackend::ChannelOf(int voice) const {
  if (voice < 0) return -1;
  for (int c = 0; c < static_cast<int>(channelVoice_.size()); ++c)
    if (channelVoice_[c] == voice && Mix_Playing(c)) return c;
  return -1;
}

int MixerBackend::Play(const std::string& clip, float volume, bool loop) {
  if (!clips_.contains(clip) && bank_.music.contains(clip)) Render(clip);
  auto it = clips_.find(clip);
  if (it == clips_.end() || !it->second.chunk) return -1;
  // The first -1 picks any free channel; a loop count of -1 repeats endlessly and 0 plays once.
  int channel = Mix_PlayChannel(-1, it->second.chunk, loop ? -1 : 0);
  if (channel < 0) {
    log_.Debug("Sound '{}' dropped: every channel is busy", clip);
    return -1;
  }
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  int voice = nextVoice_++;
  // Overwriting the entry retires the voice that used this channel before.
  if (channel < static_cast<int>(channelVoice_.size())) channelVoice_[channel] = voice;
  return voice;
}

void MixerBackend::Stop(int voice) {
  if (int c = ChannelOf(voice); c >= 0) {
    Mix_HaltChannel(c);
    channelVoice_[c] = -1;
  }
}

void MixerBackend::SetVolume(int voice, float volume) {
  if (int c = ChannelOf(voice); c >= 0)
    Mix_Volume(c, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace Valdrin::App
