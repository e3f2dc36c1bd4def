/*
 * Turns JSON sound recipes into mono float samples. Parsing checks numbers against ranges and
 * throws with the source and JSON path, so for parsed recipes the render code can divide by
 * attack, decay, duration and bpm without testing for zero. Effects add their layers into one
 * buffer through RenderLayer; music turns each pattern note into such layers and repeats the
 * pattern until the song is full. Each layer gets a fresh oscillator and noise state, so it does
 * not depend on what was rendered before it. The finished mix is scaled last.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/JsonFile.h"

namespace engine {

namespace {

using nlohmann::json;
constexpr double kPi = 3.14159265358979323846;

struct Reader {
  const std::string& source;
  [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
    throw std::runtime_error(fmt::format("{}: {}: {}", source, path.empty() ? "/" : path, what));
  }
  // A missing key gives the fallback unchecked; a present one must be a number within min..max,
  // both ends included. Values later used as divisors, such as attack and bpm, are read with a min
  // above zero.
  double Number(const json& obj, const std::string& path, const char* key, double fallback,
                double min, double max) const {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) Fail(path + "/" + key, "expected a number");
    double v = it->get<double>();
    if (v < min || v > max) Fail(path + "/" + key, fmt::format("{} is outside {}..{}", v, min, max));
    return v;
  }
  Waveform Wave(const json& obj, const std::string& path) const {
    auto it = obj.find("wave");
    if (it == obj.end()) return Waveform::Square;
    // A value that is not a string becomes empty text, matches no name and so ends in the same
    // error as an unknown name.
    std::string w = it->is_string() ? it->get<std::string>() : "";
    if (w == "sine") return Waveform::Sine;
    if (w == "square") return Waveform::Square;
    if (w == "triangle") return Waveform::Triangle;
    if (w == "saw") return Waveform::Saw;
    if (w == "noise") return Waveform::Noise;
    Fail(path + "/wave", "expected sine, square, triangle, saw or noise, got " + it->dump());
  }
};

// A deterministic noise source, so renders are identical on every machine.
struct Noise {
  // The seed must not be zero: the shifts and xors in Next map zero to itself, which would freeze
  // the noise. They never turn a nonzero state into zero.
  std::uint32_t state = 0x9E3779B9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state / 4294967295.0f) * 2.0f - 1.0f;
  }
};

// One oscillator; `phase` in cycles. Noise is sample-and-hold at the oscillator's frequency, which
// gives a pitched hiss that sweeps like a tone.
struct Oscillator {
  Waveform wave = Waveform::Square;
  double duty = 0.5;
  double phase = 0;
  float held = 0;
  Noise noise;

  float Step(double freq, int sampleRate) {
    double before = phase;
    phase += freq / sampleRate;
    if (wave == Waveform::Noise) {
      // Draws a new value every half cycle. At 6000 Hz and 48000 samples a second the phase moves
      // 0.125 a sample, so each value is held for four samples.
      if (std::floor(phase * 2) != std::floor(before * 2)) held = noise.Next();
      return held;
    }
    double p = phase - std::floor(phase);
    switch (wave) {
      case Waveform::Sine: return static_cast<float>(std::sin(2 * kPi * p));
      case Waveform::Square: return p < duty ? 0.7f : -0.7f;
      // Climbs from -1 at p 0 to 1 at p 0.5 and falls back to -1; the halves meet at 1, so the
      // wave has no jump.
      case Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
      case Waveform::Saw: return static_cast<float>(2 * p - 1) * 0.7f;
      case Waveform::Noise: break;
    }
    return 0;
  }
};

double Envelope(const ToneLayer& l, double t) {
  if (t < 0) return 0;
  if (t < l.attack) return t / l.attack;
  if (t < l.duration) {
    double d = t - l.attack;
    if (d < l.decay) return 1 - (1 - l.sustain) * (d / l.decay);
    return l.sustain;
  }
  // The level reached at the end of duration, from which the release fades, so a note that ends
  // during its decay does not jump. With attack 0.01, decay 0.1, sustain 0.7 and duration 0.06,
  // half the decay has passed and the fade starts at 0.85.
  double level = l.duration < l.attack ? l.duration / l.attack
                 : l.duration - l.attack < l.decay
                     ? 1 - (1 - l.sustain) * ((l.duration - l.attack) / l.decay)
                     : l.sustain;
  double r = t - l.duration;
  // Parsing allows a release of 0, so this test also guards the division below.
  if (l.release <= 0 || r >= l.release) return 0;
  return level * (1 - r / l.release);
}

// With alwaysScale a quiet mix is raised to the limit as well as a loud one lowered; without it
// only loud ones change. For a limit of 0.8, a peak of 0.4 is doubled in the first case and left
// alone in the second. Silence returns early, before the division by peak.
void Normalise(std::vector<float>& samples, float peakLimit, bool alwaysScale) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  if (peak <= 0) return;
  if (!alwaysScale && peak <= peakLimit) return;
  float k = peakLimit / peak;
  for (float& s : samples) s *= k;
}

ToneLayer ParseLayer(const Reader& r, const json& j, const std::string& path) {
  if (!j.is_object()) r.Fail(path, "expected an object");
  ToneLayer l;
  l.wave = r.Wave(j, path);
  l.start = r.Number(j, path, "start", 0, 0, 30);
  l.duration = r.Number(j, path, "duration", 0.1, 0.001, 30);
  l.freq = r.Number(j, path, "freq", 440, 1, 20000);
  // The fallback is the freq just read, so freq must be parsed first; a layer without freqEnd then
  // has no sweep.
  l.freqEnd = r.Number(j, path, "freqEnd", l.freq, 1, 20000);
  l.attack = r.Number(j, path, "attack", 0.005, 0.0005, 10);
  l.decay = r.Number(j, path, "decay", 0.05, 0.0005, 10);
  l.sustain = r.Number(j, path, "sustain", 0.6, 0, 1);
  l.release = r.Number(j, path, "release", 0.05, 0, 10);
  l.volume = r.Number(j, path, "volume", 0.5, 0, 1);
  l.duty = r.Number(j, path, "duty", 0.5, 0.05, 0.95);
  l.vibratoRate = r.Number(j, path, "vibratoRate", 0, 0, 50);
  l.vibratoDepth = r.Number(j, path, "vibratoDepth", 0, 0, 12);
  return l;
}

// Splits the pattern at whitespace. A bar line is skipped, a dot adds a rest, a dash lengthens the
// entry before it (rests too), and anything else starts a drum hit or a chord joined by plus
// signs. "C4+E4 - | ." gives a two-step chord and a one-step rest.
std::vector<MusicNote> ParsePattern(const Reader& r, const std::string& pattern, bool drums,
                                    const std::string& path) {
  std::vector<MusicNote> notes;
  std::istringstream in(pattern);
  std::string token;
  while (in >> token) {
    if (token == "|") continue;
    if (token == "-") {
      if (notes.empty()) r.Fail(path, "'-' must follow a note");
      notes.back().steps++;
      continue;
    }
    MusicNote n;
    if (token == ".") {
      notes.push_back(n);
      continue;
    }
    if (drums) {
      if (token != "k" && token != "s" && token != "h")
        r.Fail(path, fmt::format("unknown drum '{}' (k, s, h, '.' or '-')", token));
      n.drum = token[0];
    } else {
      std::istringstream chord(token);
      std::string name;
      while (std::getline(chord, name, '+')) {
        double f = 0;
        if (!NoteFrequency(name, f)) r.Fail(path, fmt::format("'{}' is not a note such as A4 or C#5", name));
        n.frequencies.push_back(f);
      }
    }
    notes.push_back(n);
  }
  // RenderMusic takes its index modulo the note count, so an empty list must not get through.
  if (notes.empty()) r.Fail(path, "the pattern has no notes");
  return notes;
}

MusicRecipe ParseMusic(const Reader& r, const json& j, const std::string& path) {
  if (!j.is_object()) r.Fail(path, "expected an object");
  MusicRecipe m;
  m.bpm = r.Number(j, path, "bpm", 120, 30, 300);
  // The cast drops fractions, so 2.9 bars become 2.
  m.bars = static_cast<int>(r.Number(j, path, "bars", 16, 1, 128));
  m.beatsPerBar = static_cast<int>(r.Number(j, path, "beatsPerBar", 4, 1, 16));
  auto tracks = j.find("tracks");
  if (tracks == j.end() || !tracks->is_array() || tracks->empty())
    r.Fail(path + "/tracks", "expected a non-empty array");
  for (size_t i = 0; i < tracks->size(); ++i) {
    const json& t = (*tracks)[i];
    std::string tp = fmt::format("{}/tracks/{}", path, i);
    if (!t.is_object()) r.Fail(tp, "expected an object");
    MusicTrack track;
    track.drums = t.value("drums", false);
    track.wave = track.drums ? Waveform::Noise : r.Wave(t, tp);
    track.volume = r.Number(t, tp, "volume", 0.3, 0, 1);
    track.step = r.Number(t, tp, "step", 0.5, 0.0625, 16);
    track.attack = r.Number(t, tp, "attack", 0.01, 0.0005, 4);
    track.release = r.Number(t, tp, "release", 0.08, 0, 4);
    track.duty = r.Number(t, tp, "duty", 0.5, 0.05, 0.95);
    auto pattern = t.find("pattern");
    if (pattern == t.end() || !pattern->is_string()) r.Fail(tp + "/pattern", "expected a text of notes");
    track.notes = ParsePattern(r, pattern->get<std::string>(), track.drums, tp + "/pattern");
    m.tracks.push_back(std::move(track));
  }
  return m;
}

// Adds to out instead of overwriting it, which is how layers, chords and tracks mix. Samples
// beyond the end of the buffer are dropped, so a tail that runs past the song is cut.
void RenderLayer(const ToneLayer& l, int rate, std::vector<float>& out) {
  Oscillator osc;
  osc.wave = l.wave;
  osc.duty = l.duty;
  size_t first = static_cast<size_t>(l.start * rate);
  size_t count = static_cast<size_t>((l.duration + l.release) * rate);
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double f = l.freq;
    if (l.freqEnd != l.freq) {
      // Exponential sweep: pitch moves evenly in semitones, as the ear hears it.
      f *= std::pow(l.freqEnd / l.freq, std::min(1.0, t / l.duration));
    }
    // The depth is in semitones, hence the division by 12: a depth of 12 swings up to an octave
    // each way.
    if (l.vibratoDepth > 0) f *= std::pow(2.0, l.vibratoDepth * std::sin(2 * kPi * l.vibratoRate * t) / 12);
    out[first + i] += static_cast<float>(osc.Step(f, rate) * Envelope(l, t) * l.volume);
  }
}

// Builds the hit as a ToneLayer with no sustain. Decay is as long as duration, so the level is
// almost 0 when the release begins and only a small remainder is left to fade. Any letter other
// than k or s gets the hat.
void RenderDrum(char drum, double volume, int rate, size_t at, std::vector<float>& out) {
  ToneLayer l;
  l.volume = volume;
  l.attack = 0.001;
  l.sustain = 0;
  if (drum == 'k') {
    l.wave = Waveform::Sine, l.freq = 150, l.freqEnd = 45, l.duration = 0.14, l.decay = 0.14;
    l.release = 0.02;
  } else if (drum == 's') {
    l.wave = Waveform::Noise, l.freq = 6000, l.freqEnd = 3000, l.duration = 0.12, l.decay = 0.12;
    l.volume *= 0.6, l.release = 0.02;
  } else {
    l.wave = Waveform::Noise, l.freq = 14000, l.freqEnd = 14000, l.duration = 0.04, l.decay = 0.04;
    l.volume *= 0.3, l.release = 0.01;
  }
  l.start = static_cast<double>(at) / rate;
  RenderLayer(l, rate, out);
}

std::vector<float> RenderMusic(const MusicRecipe& m, int rate) {
  size_t total = static_cast<size_t>(m.Length() * rate);
  std::vector<float> out(total, 0.0f);
  double beat = 60.0 / m.bpm;
  for (const MusicTrack& t : m.tracks) {
    // At 120 bpm a beat is 0.5 s, so a step of 0.5 lasts 0.25 s. With a release of 0.08, a
    // one-step note then has a duration of 0.17 s.
    double stepSeconds = t.step * beat;
    double at = 0;
    // The index wraps to repeat the pattern, which may be cut off partway by the song's end. The
    // tolerance is there because at is a running sum: rounding could leave it just short of the
    // length and start one extra note.
    for (size_t i = 0; at < m.Length() - 1e-9; i = (i + 1) % t.notes.size()) {
      const MusicNote& n = t.notes[i];
      size_t start = static_cast<size_t>(at * rate);
      // A rest has neither a drum nor frequencies, so it renders nothing and only moves the time
      // on.
      if (n.drum) RenderDrum(n.drum, t.volume, rate, start, out);
      for (double f : n.frequencies) {
        ToneLayer l;
        l.wave = t.wave, l.duty = t.duty, l.freq = l.freqEnd = f, l.volume = t.volume;
        l.attack = t.attack, l.decay = 0.1, l.sustain = 0.7, l.release = t.release;
        // Release inside the note's length, so the loop point stays clean.
        l.duration = std::max(0.01, n.steps * stepSeconds - t.release);
        l.start = at;
        RenderLayer(l, rate, out);
      }
      at += n.steps * stepSeconds;
    }
  }
  return out;
}

}  // namespace

// Accepts a capital letter A to G, an optional # or b, and one octave digit from 0 to 8. On
// failure out is left untouched.
bool NoteFrequency(std::string_view name, double& out) {
  static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name.size() > 3) return false;
  char letter = name[0];
  if (letter < 'A' || letter > 'G') return false;
  int semi = kSemis[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') semi++, i++;
  else if (name[i] == 'b') semi--, i++;
  // The position test must come first: for "C#" i is already past the last character, and name[i]
  // would read out of bounds.
  if (i != name.size() - 1 || name[i] < '0' || name[i] > '8') return false;
  int octave = name[i] - '0';
  // MIDI numbering, where A4 is 69. Bb3 has semi 10, giving 58 and about 233 Hz; Cb4 gives 59, the
  // same pitch as B3, so accidentals may cross the octave.
  int midi = (octave + 1) * 12 + semi;
  out = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
  return true;
}

// Layers overlap, so this is the latest end and not a sum: layers ending at 0.15 and 0.35 give
// 0.35. Without layers it is 0.
double EffectRecipe::Length() const {
  double end = 0;
  for (const ToneLayer& l : layers) end = std::max(end, l.start + l.duration + l.release);
  return end;
}

SoundBank SoundBank::Load(const std::string& path) { return Parse(engine::LoadJsonBook(path), path); }

SoundBank SoundBank::Parse(const json& doc, const std::string& source) {
  Reader r{source};
  if (!doc.is_object()) r.Fail("", "expected an object with \"effects\" and \"music\"");
  SoundBank bank;
  if (auto fx = doc.find("effects"); fx != doc.end()) {
    if (!fx->is_object()) r.Fail("/effects", "expected an object of effects by id");
    for (auto& [id, e] : fx->items()) {
      std::string path = "/effects/" + id;
      auto layers = e.find("layers");
      if (!e.is_object() || layers == e.end() || !layers->is_array() || layers->empty())
        r.Fail(path + "/layers", "expected a non-empty array");
      EffectRecipe recipe;
      for (size_t i = 0; i < layers->size(); ++i)
        recipe.layers.push_back(ParseLayer(r, (*layers)[i], fmt::format("{}/layers/{}", path, i)));
      bank.effects[id] = std::move(recipe);
    }
  }
  if (auto mu = doc.find("music"); mu != doc.end()) {
    if (!mu->is_object()) r.Fail("/music", "expected an object of tracks by id");
    for (auto& [id, m] : mu->items()) {
      // Effects are parsed first so this check sees them all. Ids must be unique across both maps
      // because Length looks in effects first while Render looks in music first.
      if (bank.effects.count(id)) r.Fail("/music/" + id, "already defined as an effect");
      bank.music[id] = ParseMusic(r, m, "/music/" + id);
    }
  }
  return bank;
}

double SoundBank::Length(std::string_view id) const {
  if (auto e = effects.find(id); e != effects.end()) return e->second.Length();
  if (auto m = music.find(id); m != music.end()) return m->second.Length();
  return 0;
}

void SoundBank::RegisterClips(Audio& audio) const {
  for (auto& [id, e] : effects) audio.RegisterClip(id, e.Length());
  for (auto& [id, m] : music) audio.RegisterClip(id, m.Length());
}

std::vector<float> SoundBank::Render(std::string_view id, int sampleRate) const {
  if (auto m = music.find(id); m != music.end()) {
    auto out = RenderMusic(m->second, sampleRate);
    Normalise(out, kMusicPeak, true);
    return out;
  }
  auto e = effects.find(id);
  if (e == effects.end()) return {};
  // Rounds up so that a fractional last sample still gets a slot.
  std::vector<float> out(static_cast<size_t>(std::ceil(e->second.Length() * sampleRate)), 0.0f);
  for (const ToneLayer& l : e->second.layers) RenderLayer(l, sampleRate, out);
  // Layers add up and may pass the limit together even if none does alone, so scaling has to
  // follow the whole mix.
  Normalise(out, kMusicPeak, false);
  return out;
}

}  // namespace engine
