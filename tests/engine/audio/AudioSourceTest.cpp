/*
 * Plays clips through an AudioSource and reads back what a headless backend recorded. Each Play or
 * one-shot that succeeds adds an entry to Heard, and later volume changes and stops alter that
 * entry in place. Time is counted in frames of 1/60 second, which lets the tests place a check
 * just before or just after a clip's end.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

using engine::Audio;
using engine::AudioSource;
using engine::World;

namespace {

struct AudioFixture : ::testing::Test {
  AudioFixture() {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
    audio.RegisterClip("Music1", 2.0);
    audio.RegisterClip("CoinSound", 0.25);
    source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
  }
  const engine::HeadlessAudioBackend& heard() { return *audio.Recorder(); }

  World world;
  // Must stay below world: members are initialised in declaration order, and this reference is
  // taken from it.
  Audio& audio = world.Get<Audio>();
  AudioSource* source = nullptr;
};

TEST_F(AudioFixture, PlayRecordsClipTimeVolumeAndLoop) {
  // Thirty frames put the clock at 0.5 s, which the recorded time must show.
  world.RunFrames(30);
  source->clip = "Music1";
  source->loop = true;
  source->volume = 0.5f;
  source->Play();
  ASSERT_EQ(heard().Heard().size(), 1u);
  const auto& p = heard().Heard()[0];
  EXPECT_EQ(p.clip, "Music1");
  EXPECT_NEAR(p.time, 0.5, 1e-6);
  EXPECT_FLOAT_EQ(p.volume, 0.5f);
  EXPECT_TRUE(p.loop);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioFixture, NonLoopingClipStopsPlayingAfterItsLength) {
  source->clip = "Music1";
  source->Play();
  world.RunFrames(119);  // 1.98 s
  EXPECT_TRUE(source->isPlaying());
  // In total 121 frames make about 2.02 s, just past the clip's 2 s.
  world.RunFrames(2);
  EXPECT_FALSE(source->isPlaying());
  source->loop = true;
  source->Play();
  world.RunFrames(600);
  EXPECT_TRUE(source->isPlaying()) << "a looping clip plays until stopped";
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(heard().Heard().back().stopped);
}

TEST_F(AudioFixture, PlayingAgainRestartsTheMainClip) {
  source->clip = "Music1";
  source->Play();
  source->Play();
  ASSERT_EQ(heard().Heard().size(), 2u);
  EXPECT_TRUE(heard().Heard()[0].stopped);
  EXPECT_FALSE(heard().Heard()[1].stopped);
}

TEST_F(AudioFixture, MuteVolumeAndListenerApplyToWhatIsPlaying) {
  source->clip = "Music1";
  source->loop = true;
  source->volume = 0.8f;
  source->Play();
  source->PlayOneShot("CoinSound", 0.5f);
  audio.SetListenerVolume(0.5f);
  // 0.8 from the source times 0.5 from the listener; the one-shot's own 0.5 halves that again to
  // 0.2.
  EXPECT_FLOAT_EQ(heard().Heard()[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(heard().Heard()[1].volume, 0.2f);
  source->mute = true;
  // Mute is a plain field, so the test ticks before it expects the sound to change, while
  // SetListenerVolume acted at once.
  world.Tick();
  EXPECT_FLOAT_EQ(heard().Heard()[0].volume, 0.0f);
  source->mute = false;
  world.Tick();
  EXPECT_FLOAT_EQ(heard().Heard()[0].volume, 0.4f);
  EXPECT_TRUE(source->isPlaying()) << "muting does not stop the music";
  // Values above 1 are clamped to 1.
  audio.SetListenerVolume(7);
  EXPECT_FLOAT_EQ(audio.ListenerVolume(), 1.0f);
}

TEST_F(AudioFixture, OneShotsOverlapAndDoNotCountAsTheMainClip) {
  source->PlayOneShot("CoinSound");
  source->PlayOneShot("CoinSound", 0.3f);
  EXPECT_EQ(heard().Heard().size(), 2u);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(heard().Heard()[0].stopped);
  EXPECT_FLOAT_EQ(heard().Heard()[1].volume, 0.3f);
}

TEST_F(AudioFixture, UnknownClipIsReportedOnceAndNotPlayed) {
  engine::LogCapture log(world.log());
  source->clip = "Nope";
  source->Play();
  source->Play();
  source->PlayOneShot("Nope");
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(heard().Heard().empty());
  // Three failed attempts, through Play and PlayOneShot alike, share one message.
  EXPECT_EQ(log.Count("Audio clip 'Nope' is not registered"), 1u);
}

TEST_F(AudioFixture, DisablingOrDestroyingTheSourceStopsItsSounds) {
  source->clip = "Music1";
  source->loop = true;
  source->Play();
  source->PlayOneShot("CoinSound");
  source->gameObject().SetActive(false);
  EXPECT_TRUE(heard().Heard()[0].stopped);
  EXPECT_TRUE(heard().Heard()[1].stopped);
  source->Play();
  // Still the two entries from before: the refused Play adds none.
  EXPECT_EQ(heard().Heard().size(), 2u) << "an inactive source plays nothing";
  source->gameObject().SetActive(true);
  source->Play();
  world.Destroy(&source->gameObject());
  world.Tick();
  EXPECT_TRUE(heard().Heard().back().stopped);
}

TEST_F(AudioFixture, SoundsRunOnRealTimeWhileTheGameIsPaused) {
  source->clip = "CoinSound";
  source->Play();
  world.time().timeScale = 0;
  // About 0.33 s of real frames outlasts the 0.25 s clip, though scaled time stands still.
  world.RunFrames(20);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
