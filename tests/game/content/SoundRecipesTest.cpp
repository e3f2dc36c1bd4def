/*
 * Loads the shipped sound book and holds it against the SoundID enum, then renders its recipes to
 * compare loudness.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSynth.h"
#include "game/config/SoundID.h"

using Tessary::Audio::SoundID;

namespace {

TEST(SoundRecipes, EverySoundIdHasARecipeAndMusicLoopsAreSixteenToThirtyTwoBars) {
  auto bank = engine::SoundBank::Load(VALDRIN_ASSETS_DIR "/sounds");
  for (auto& [id, name] : Valdrin::EnumTraits<SoundID>::entries) {
    if (id == SoundID::None) continue;
    EXPECT_TRUE(bank.Has(name)) << name << " has no recipe";
  }
  for (const char* music : {"Music1", "Music2", "Music3"}) {
    // The assertion stops the test before at(), which would throw on a missing key.
    ASSERT_TRUE(bank.music.count(music)) << music << " must be a music loop";
    int bars = bank.music.at(music).bars;
    EXPECT_TRUE(bars >= 16 && bars <= 32) << music;
  }
}

TEST(SoundRecipes, NoEffectIsLouderThanTheMusic) {
  auto bank = engine::SoundBank::Load(VALDRIN_ASSETS_DIR "/sounds");
  auto peak = [&](const std::string& id) {
    float p = 0;
    for (float v : bank.Render(id, 11025)) p = std::max(p, std::abs(v));
    return p;
  };
  // Taking the minimum makes the quietest loop the limit: loops peaking at 0.5 and 0.4 would hold
  // effects to 0.4.
  float musicPeak = 1;
  for (auto& [id, m] : bank.music) musicPeak = std::min(musicPeak, peak(id));
  for (auto& [id, e] : bank.effects) {
    float p = peak(id);
    // A silent effect would pass the upper bound, hence this lower one.
    EXPECT_GT(p, 0.02f) << id << " is silent";
    EXPECT_LE(p, musicPeak + 1e-4f) << id;
  }
}

}  // namespace
