#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;
class World;

// The listener and the clip table of a World. Clips are registered by id with their length in
// seconds (the sound generator knows them), so sources can tell when a clip has finished. Without
// a front end the backend is a HeadlessAudioBackend.
class Audio : public System {
 public:
  explicit Audio(World& world);
  ~Audio() override;

  void RegisterClip(std::string id, double seconds);
  bool HasClip(std::string_view id) const;
  std::optional<double> ClipLength(std::string_view id) const;

  // The global listener volume in 0..1; applies at once to everything playing.
  void SetListenerVolume(float volume);
  float ListenerVolume() const { return listenerVolume_; }

  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& Backend() { return *backend_; }
  // The recorder, or null when a real backend is installed.
  HeadlessAudioBackend* Recorder() { return dynamic_cast<HeadlessAudioBackend*>(backend_.get()); }

  // Real seconds since the World started: sounds keep playing while the game is paused.
  double Now() const;
  // Logs an unknown clip id once per id.
  void ReportMissingClip(std::string_view id);

  int Order() const override { return 100; }
  void EndFrame() override;

 private:
  friend class AudioSource;
  void Add(AudioSource& s) { sources_.push_back(&s); }
  void Remove(AudioSource& s);

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, double, std::less<>> clips_;
  std::vector<std::string> reportedMissing_;
  std::vector<AudioSource*> sources_;
  float listenerVolume_ = 1;
};

}  // namespace engine
