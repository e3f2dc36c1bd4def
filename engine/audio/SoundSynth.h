#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Audio;

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// One voice of an effect: a tone (or noise) with a pitch sweep from `freq` to `freqEnd` and an
// attack / decay / sustain / release envelope. Times in seconds, `start` from the effect's start.
struct ToneLayer {
  Waveform wave = Waveform::Square;
  double start = 0;
  double duration = 0.1;
  double freq = 440;
  double freqEnd = 440;
  double attack = 0.005;
  double decay = 0.05;
  double sustain = 0.6;
  double release = 0.05;
  double volume = 0.5;
  double duty = 0.5;
  double vibratoRate = 0;
  double vibratoDepth = 0;  // in semitones
};

struct EffectRecipe {
  std::vector<ToneLayer> layers;
  double Length() const;
};

// A note or chord of a music track, `steps` long. No pitches means a rest; drum tracks use
// `drum` ('k' kick, 's' snare, 'h' hat).
struct MusicNote {
  std::vector<double> frequencies;
  char drum = 0;
  int steps = 1;
};

struct MusicTrack {
  Waveform wave = Waveform::Square;
  bool drums = false;
  double volume = 0.3;
  double step = 0.5;  // beats per pattern token
  double attack = 0.01;
  double release = 0.08;
  double duty = 0.5;
  std::vector<MusicNote> notes;  // repeated to fill the song
};

struct MusicRecipe {
  double bpm = 120;
  int bars = 16;
  int beatsPerBar = 4;
  std::vector<MusicTrack> tracks;
  double Length() const { return bars * beatsPerBar * 60.0 / bpm; }
};

// The sound recipes of the game (assets/sounds/): short effects and music loops, rendered to mono
// PCM. Music is normalised to kMusicPeak and no effect is louder than that.
class SoundBank {
 public:
  static constexpr float kMusicPeak = 0.8f;

  // Throws std::runtime_error naming the file, the JSON path and the fault.
  static SoundBank Load(const std::string& path);
  static SoundBank Parse(const nlohmann::json& doc, const std::string& source);

  std::map<std::string, EffectRecipe, std::less<>> effects;
  std::map<std::string, MusicRecipe, std::less<>> music;

  bool Has(std::string_view id) const { return effects.count(id) || music.count(id); }
  double Length(std::string_view id) const;
  // Registers every clip with its length: what a front end would play, so headless runs agree.
  void RegisterClips(Audio& audio) const;
  // Mono samples in -1..1; empty for an unknown id.
  std::vector<float> Render(std::string_view id, int sampleRate) const;
};

// Frequency of a note name such as "A4", "C#5" or "Bb3"; false when it is not one.
bool NoteFrequency(std::string_view name, double& out);

}  // namespace engine
