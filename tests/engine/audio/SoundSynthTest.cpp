/*
 * Parses sound recipes from JSON and renders them to samples, checking note names, error messages,
 * lengths, loudness and pitch. A SoundBank is built by Parse, which throws on a bad recipe; after
 * that, Length and Render work by clip name and RegisterClips passes the lengths to an Audio.
 * Expected sample counts are length times sample rate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/World.h"

using engine::SoundBank;
using nlohmann::json;

namespace {

// Returns the largest absolute sample, or 0 for an empty render.
float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

TEST(SoundSynth, NoteNames) {
  struct Case {
    const char* name;
    bool ok;
    double freq;
  };
  // A4 is 440 Hz and each semitone is a factor of 2^(1/12): C4 lies nine below, so 440 * 2^(-9/12)
  // = 261.626. The letter H, a missing octave and a two-digit octave are refused.
  for (const Case& c : {Case{"A4", true, 440}, Case{"A3", true, 220}, Case{"C4", true, 261.626},
                        Case{"C#5", true, 554.365}, Case{"Bb3", true, 233.082}, Case{"H4", false, 0},
                        Case{"A", false, 0}, Case{"A#", false, 0}, Case{"A44", false, 0}}) {
    double f = 0;
    EXPECT_EQ(engine::NoteFrequency(c.name, f), c.ok) << c.name;
    if (c.ok) {
      EXPECT_NEAR(f, c.freq, 0.01) << c.name;
    }
  }
}

TEST(SoundSynth, BadRecipesNameThePathAndTheFault) {
  struct Case {
    const char* doc;
    const char* message;
  };
  for (const Case& c : {
           Case{R"({"effects": {"Hit": {"layers": []}}})", "t.json: /effects/Hit/layers: expected a non-empty array"},
           Case{R"({"effects": {"Hit": {"layers": [{"wave": "sqare"}]}}})", "/effects/Hit/layers/0/wave: expected sine"},
           Case{R"({"effects": {"Hit": {"layers": [{"duration": -1}]}}})", "/effects/Hit/layers/0/duration: -1 is outside"},
           Case{R"({"effects": {"Hit": {"layers": [{"freq": "high"}]}}})", "/effects/Hit/layers/0/freq: expected a number"},
           Case{R"({"music": {"M": {"tracks": [{"pattern": "A4 Q4"}]}}})", "/music/M/tracks/0/pattern: 'Q4' is not a note"},
           Case{R"({"music": {"M": {"tracks": [{"pattern": "- A4"}]}}})", "'-' must follow a note"},
           Case{R"({"music": {"M": {"tracks": [{"drums": true, "pattern": "k x"}]}}})", "unknown drum 'x'"},
           Case{R"({"music": {"M": {"tracks": []}}})", "/music/M/tracks: expected a non-empty array"},
           Case{R"([1, 2])", "t.json: /: expected an object"},
       }) {
    try {
      // Recipe faults arrive as std::runtime_error. The JSON library's own exceptions don't derive
      // from it, so each document must be well-formed JSON.
      SoundBank::Parse(json::parse(c.doc), "t.json");
      // Unlike FAIL this doesn't return, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.doc;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(SoundSynth, LengthsFollowTheRecipeAndMatchTheRender) {
  auto bank = SoundBank::Parse(json::parse(R"({
    "effects": {"Blip": {"layers": [{"duration": 0.1, "release": 0.05}, {"start": 0.2, "duration": 0.1, "release": 0.1}]}},
    "music": {"Loop": {"bpm": 120, "bars": 2, "tracks": [{"pattern": "A4 - C5+E5 ."}, {"drums": true, "pattern": "k h s h"}]}}
  })"), "t.json");
  // The length is the latest layer end: 0.2 + 0.1 + 0.1 = 0.4, against 0.15 for the first layer.
  EXPECT_DOUBLE_EQ(bank.Length("Blip"), 0.4);
  // Two bars of four beats at 120 beats a minute make 8 * 0.5 s.
  EXPECT_DOUBLE_EQ(bank.Length("Loop"), 4.0);
  EXPECT_EQ(bank.Render("Loop", 8000).size(), 32000u) << "a loop is exactly its bars long";
  EXPECT_EQ(bank.Render("Blip", 8000).size(), 3200u);
  EXPECT_TRUE(bank.Render("Nothing", 8000).empty());

  engine::World world;
  bank.RegisterClips(world.Get<engine::Audio>());
  EXPECT_DOUBLE_EQ(*world.Get<engine::Audio>().ClipLength("Loop"), 4.0);
}

TEST(SoundSynth, MusicIsNormalisedAndEffectsNeverLouder) {
  auto bank = SoundBank::Parse(json::parse(R"({
    "effects": {"Loud": {"layers": [{"wave": "square", "volume": 1, "duration": 0.2}, {"wave": "saw", "volume": 1, "duration": 0.2}]},
                "Soft": {"layers": [{"wave": "sine", "volume": 0.1, "duration": 0.2}]}},
    "music": {"Quiet": {"bars": 1, "tracks": [{"wave": "sine", "volume": 0.05, "pattern": "A4"}]}}
  })"), "t.json");
  // Even a track at volume 0.05 is brought to the music peak, while effects are only held at or
  // below it.
  EXPECT_NEAR(Peak(bank.Render("Quiet", 22050)), SoundBank::kMusicPeak, 1e-4);
  EXPECT_LE(Peak(bank.Render("Loud", 22050)), SoundBank::kMusicPeak + 1e-4);
  EXPECT_NEAR(Peak(bank.Render("Soft", 22050)), 0.1, 0.01) << "quiet effects keep their level";
  EXPECT_EQ(bank.Render("Loud", 22050), bank.Render("Loud", 22050)) << "renders are deterministic";
}

TEST(SoundSynth, PitchSweepRisesOverTheSound) {
  // Full sustain and no release hold the square at its level to the end, so the last window still
  // has clear crossings.
  auto bank = SoundBank::Parse(json::parse(R"({"effects": {"Up": {"layers": [
    {"wave": "square", "duration": 1, "freq": 200, "freqEnd": 800, "sustain": 1, "release": 0}]}}})"), "t.json");
  auto s = bank.Render("Up", 8000);
  auto crossings = [&](size_t from, size_t to) {
    int n = 0;
    // Counts sign changes, with zero taken as positive; starting at from + 1 keeps the previous
    // sample inside the window.
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
  };
  // 0.1 s windows at the start (about 200 Hz) and the end (about 800 Hz).
  EXPECT_NEAR(crossings(0, 800), 2 * 200 * 0.1 * 1.07, 8);
  // A wave crosses zero twice per cycle, and the factors 1.07 and 0.97 allow for the pitch moving
  // within each window: about 43 and 155 crossings.
  EXPECT_NEAR(crossings(7200, 8000), 2 * 800 * 0.1 * 0.97, 12);
}

}  // namespace
