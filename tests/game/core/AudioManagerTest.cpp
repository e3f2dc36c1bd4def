/*
 * Drives the audio manager of a complete game world and reads back what was played from the record
 * behind Heard(). The Sound tests share a fixture that starts the game, lets a second pass and
 * empties the record. The AudioSettings tests build their own GameWorld instead, because a stored
 * preference has to be in place before SetUp.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/input/Haptics.h"
#include "game/GameFixture.h"
#include "game/core/AudioManager.h"

namespace {

using Tessary::Audio::AudioManager;
using Tessary::Audio::SoundID;

struct Sound : ::testing::Test {
  Sound() {
    game.SetUp();
    game.data->HasShowStory(true);
    // Effects are spaced from game time 0, so the first tenth of a second plays none.
    game.Seconds(1);
    audio = game.gm->audioManager.Get();
    // Cleared last, so whatever start-up played does not enter the counts.
    game.Heard().Clear();
  }
  GameWorld game;
  AudioManager* audio = nullptr;
};

// A dropped effect must not restart the interval. ButtonSound comes 4 frames, about 0.067 s, after
// the dropped KeySound, and plays because CoinSound is 0.117 s back.
TEST_F(Sound, EffectsCloserThanTheIntervalAreDropped) {
  audio->PlayEffect(SoundID::CoinSound);
  game.world->RunFrames(3);  // 0.05 s
  audio->PlayEffect(SoundID::KeySound);
  game.world->RunFrames(4);  // 0.117 s after the first
  audio->PlayEffect(SoundID::ButtonSound);
  EXPECT_EQ(game.HeardCount("CoinSound"), 1);
  EXPECT_EQ(game.HeardCount("KeySound"), 0);
  EXPECT_EQ(game.HeardCount("ButtonSound"), 1);
}

TEST_F(Sound, NoneDoesNotResetTheIntervalAndTheIntervalRunsOnRealTimeWhilePaused) {
  game.Seconds(1);
  audio->PlayEffect(SoundID::CoinSound);
  game.world->RunFrames(4);
  // Had None counted as an effect, KeySound would come 3 frames, or 0.05 s, after it and be
  // dropped.
  audio->PlayEffect(SoundID::None);
  game.world->RunFrames(3);
  audio->PlayEffect(SoundID::KeySound);  // 0.117 s after the coin: None did not count
  EXPECT_EQ(game.HeardCount("KeySound"), 1);

  // A popup that stops game time (pause, booster choice) still sounds each press: the interval
  // is real time, and it still spaces them.
  game.world->time().timeScale = 0;
  // Real time still advances at time scale 0. An interval measured in game time would stand still
  // here and block ButtonSound.
  game.Seconds(2);
  audio->PlayEffect(SoundID::ButtonSound);
  EXPECT_EQ(game.HeardCount("ButtonSound"), 1);
  game.world->RunFrames(3);
  audio->PlayEffect(SoundID::ButtonSound);
  EXPECT_EQ(game.HeardCount("ButtonSound"), 1) << "0.05 s later";
  game.Seconds(0.2f);
  audio->PlayEffect(SoundID::ButtonSound);
  EXPECT_EQ(game.HeardCount("ButtonSound"), 2);
  game.world->time().timeScale = 1;
}

// A second PlayMusic is ignored while a loop is playing; it neither replaces the first nor waits
// for it. Changing tracks therefore takes StopMusic first.
TEST_F(Sound, MusicKeepsPlayingUntilStopped) {
  audio->PlayMusic(SoundID::Music1, true);
  audio->PlayMusic(SoundID::Music2, true);
  EXPECT_EQ(game.HeardCount("Music1"), 1);
  EXPECT_EQ(game.HeardCount("Music2"), 0);
  audio->StopMusic();
  audio->PlayMusic(SoundID::Music2, true);
  EXPECT_EQ(game.HeardCount("Music2"), 1);
  EXPECT_TRUE(game.Heard().Heard().back().loop);
}

TEST_F(Sound, SwitchesMuteTheirSourceAndSetTheListenerVolume) {
  audio->EnableMusic(false);
  audio->PlayMusic(SoundID::Music1, true);
  audio->EnableSfx(false);
  audio->PlayEffect(SoundID::CoinSound);
  audio->MasterVolume(0.5f);
  game.world->RunFrames(1);
  for (const auto& played : game.Heard().Heard()) EXPECT_FLOAT_EQ(played.volume, 0) << played.clip;
  audio->EnableSfx(true);
  // Longer than the spacing interval, so KeySound cannot be dropped for following CoinSound too
  // closely.
  game.Seconds(0.2f);
  audio->PlayEffect(SoundID::KeySound);
  game.world->RunFrames(1);
  ASSERT_EQ(game.HeardCount("KeySound"), 1);
  // The master volume of 0.5 set while both sources were muted applies once effects are switched
  // back on.
  EXPECT_FLOAT_EQ(game.Heard().Heard().back().volume, 0.5f);
  EXPECT_FLOAT_EQ(game.world->Get<engine::Audio>().ListenerVolume(), 0.5f);
}

TEST_F(Sound, VibrationGoesThroughTheHapticsHookOnlyWhenEnabled) {
  auto& haptics = game.world->Get<engine::Haptics>();
  int rumbled = 0;
  // The hook replaces a real device and adds up the milliseconds, so the two calls before the
  // switch must total 60.
  haptics.device = [&](int ms, float) { rumbled += ms; };
  audio->PlayVibrate();
  audio->PlayVibrateHard();
  EXPECT_EQ(rumbled, 60);
  audio->EnableVibrate(false);
  audio->PlayVibrateHard();
  EXPECT_EQ(rumbled, 60);
  // The count stays at 2 because a disabled vibration is stopped before it reaches Haptics, not
  // merely kept from the device.
  EXPECT_EQ(haptics.requests, 2);
}

TEST(AudioSettings, DefaultsWhenNothingIsStoredAndWhenTheStoredTextIsDamaged) {
  for (const char* stored : {"", "{not json"}) {
    GameWorld game;
    if (*stored) game.world->Get<engine::Preferences>().SetString("AudioSettings", stored);
    game.SetUp();
    auto* audio = game.gm->audioManager.Get();
    EXPECT_TRUE(audio->EnableMusic()) << stored;
    EXPECT_TRUE(audio->EnableSfx()) << stored;
    EXPECT_TRUE(audio->EnableVibrate()) << stored;
    EXPECT_FLOAT_EQ(audio->MasterVolume(), 1) << stored;
  }
}

// 1e300 is a valid JSON number but far beyond the float range of about 3.4e38. Only that member
// falls back to its default of 1, while EnableMusic stays false, and the original text is kept
// under a second key.
TEST(AudioSettings, DamagedSettingsAreKeptAsideAndRepaired) {
  const char* stored =
      R"({"EnableMusic":false,"EnableSfx":true,"EnableVibrate":true,"MasterVolume":1e300})";
  GameWorld game;
  auto& prefs = game.world->Get<engine::Preferences>();
  prefs.SetString("AudioSettings", stored);
  game.SetUp();
  auto* audio = game.gm->audioManager.Get();
  EXPECT_FALSE(audio->EnableMusic()) << "the readable members are kept";
  EXPECT_FLOAT_EQ(audio->MasterVolume(), 1);
  EXPECT_EQ(prefs.GetString("AudioSettings.damaged"), stored);
  // JSON has no way to write infinity, so the saved text must carry 1.0 instead.
  audio->MasterVolume(std::numeric_limits<float>::infinity());
  audio->SaveAudioSetting();
  EXPECT_EQ(prefs.GetString("AudioSettings"),
            R"({"EnableMusic":false,"EnableSfx":true,"EnableVibrate":true,"MasterVolume":1.0})");
}

}  // namespace
