/*
 * Keeps the clip lengths, the listener volume and the list of sources, and hands playback to a
 * replaceable backend. Sources are refreshed on a volume change and at the end of each frame; the
 * headless backend merely records what it is asked to play.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {

int HeadlessAudioBackend::Play(const std::string& clip, float volume, bool loop) {
  heard_.push_back({clip, world_.time().TimeSinceStart(), volume, loop, false});
  // The voice id is the index in `heard_`, so entries must keep their places; the first sound is
  // voice 0.
  return static_cast<int>(heard_.size()) - 1;
}

void HeadlessAudioBackend::Stop(int voice) {
  if (voice >= 0 && voice < static_cast<int>(heard_.size())) heard_[voice].stopped = true;
}

void HeadlessAudioBackend::SetVolume(int voice, float volume) {
  if (voice >= 0 && voice < static_cast<int>(heard_.size())) heard_[voice].volume = volume;
}

Audio::Audio(World& world) : world_(world), backend_(std::make_unique<HeadlessAudioBackend>(world)) {}

Audio::~Audio() {
  // Sources outlive nothing here: scene objects are destroyed before services.
  sources_.clear();
}

// Registering an id again replaces its length, and negative lengths become 0.
void Audio::RegisterClip(std::string id, double seconds) { clips_[std::move(id)] = std::max(0.0, seconds); }

bool Audio::HasClip(std::string_view id) const { return clips_.find(id) != clips_.end(); }

std::optional<double> Audio::ClipLength(std::string_view id) const {
  auto it = clips_.find(id);
  if (it == clips_.end()) return std::nullopt;
  return it->second;
}

void Audio::SetListenerVolume(float volume) {
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
  for (AudioSource* s : sources_) s->Refresh();
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // Voice ids belong to the backend that issued them, so sources stop before it is replaced.
  for (AudioSource* s : sources_) s->Stop();
  // Null brings back a fresh recorder, so `backend_` is never empty.
  backend_ = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>(world_);
}

double Audio::Now() const { return world_.time().UnscaledTime(); }

void Audio::ReportMissingClip(std::string_view id) {
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), id) != reportedMissing_.end()) return;
  reportedMissing_.emplace_back(id);
  world_.log().Warning("Audio clip '{}' is not registered", id);
}

// Erases at once, so Refresh and Stop must not remove sources while the loops here run.
void Audio::Remove(AudioSource& s) { std::erase(sources_, &s); }

void Audio::EndFrame() {
  for (AudioSource* s : sources_) s->Refresh();
}

}  // namespace engine
