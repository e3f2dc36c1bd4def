#include <gtest/gtest.h>

#include <string>

#include "engine/audio/SoundSynth.h"
#include "game/core/ActMusic.h"

namespace {

// A level whose act names a loop the sound book lacks would play in silence.
TEST(ActMusic, EveryActsLoopIsAMusicRecipeOfTheShippedBook) {
  auto bank = engine::SoundBank::Load(VALDRIN_ASSETS_DIR "/sounds");
  for (int act = 0; act < 4; ++act) {
    std::string clip(Valdrin::ActMusicClip(act));
    ASSERT_TRUE(bank.music.count(clip)) << "act " << act << ": " << clip;
    int bars = bank.music.at(clip).bars;
    EXPECT_TRUE(bars >= 16 && bars <= 32) << clip;
  }
}

}  // namespace
