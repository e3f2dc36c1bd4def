/*
 * Launches the game with the story unseen and follows it until the first level starts, then checks
 * two text helpers by themselves. Launch has to come first in a Story test: it puts in the
 * sentences and the typing clip, starts the game and fetches the popup that Text and the checks
 * read. From there the tests let time pass, tap or end the story, and watch the speaker, the text,
 * the typing sound and the game state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputPrompts.h"
#include "engine/input/NavigationControls.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/config/LoadedContent.h"
#include "game/ui/story/PopupStory.h"
#include "game/ui/story/StoryView.h"
#include "game/ui/story/TypeText.h"

// The opening story as a first launch shows it: typing, the automatic and the tapped advance,
// skipping, and a story with nothing to tell.
namespace {

using Valdrin::Conversations::CharacterConversation;
using Valdrin::Conversations::Sentence;
using Valdrin::Story::PopupStory;

struct Story : ::testing::Test {
  // Three sentences of 40 characters each.
  void Launch(std::vector<Sentence> sentences = {
                  {CharacterConversation::Character1, "A", std::string(40, 'a')},
                  {CharacterConversation::Character2, "B", std::string(40, 'b')},
                  {CharacterConversation::Character1, "C", std::string(40, 'c')}}) {
    // Sentences and clip are in place before SetUp, so the story finds them when the launch opens
    // it.
    game.world->Get<Valdrin::Content::LoadedContent>().content.story.sentences =
        std::move(sentences);
    game.world->Get<engine::Audio>().RegisterClip("story.typing", 0.1);
    game.SetUp();
    game.world->RunFrames(1);
    popup = game.ui->GetPopUp<PopupStory>();
  }
  const std::string& Text() { return popup->storyView->storyContentText->text; }
  void Tap() {
    auto& input = game.world->Get<engine::Input>();
    input.SetButton(engine::NavigationControls::kSubmit, true);
    game.world->RunFrames(1);
    input.SetButton(engine::NavigationControls::kSubmit, false);
    game.world->RunFrames(1);
  }
  GameState State() { return game.gm->CurrentGameState; }

  GameWorld game;
  // Built from the game's log, so it has to be declared after game: members are initialised in
  // order of declaration.
  engine::LogCapture capture{game.world->log()};
  PopupStory* popup = nullptr;
};

// Each sentence takes 1 s to type (40 characters at 40 a second) and 1 s of waiting, so three take
// 6 s. The checks fall at 0.5 s, 1.05 s, 2.05 s, 5.85 s and 6.15 s, on either side of those
// changes.
TEST_F(Story, UntouchedItTypesEachSentenceWaitsASecondAndStartsTheFirstLevelAfterSixSeconds) {
  Launch();
  ASSERT_EQ(State(), GameState::story);
  game.Seconds(0.5f);
  EXPECT_TRUE(popup->storyView->keySoundEffect->isPlaying());
  EXPECT_NEAR(Text().size(), 20u, 1u) << "40 characters a second";
  game.Seconds(0.55f);
  EXPECT_EQ(Text(), std::string(40, 'a'));
  EXPECT_TRUE(popup->IsClickable);
  EXPECT_FALSE(popup->storyView->keySoundEffect->isPlaying()) << "the sound stops with the typing";
  game.Seconds(1.0f);
  EXPECT_EQ(popup->storyView->speakerNameText->text, "B");
  game.Seconds(3.8f);
  EXPECT_EQ(State(), GameState::story) << "5.85 s in";
  game.Seconds(0.3f);
  EXPECT_EQ(State(), GameState::gamePlay);
}

TEST_F(Story, ATapWhileTypingDoesNothingAndATapAfterCancelsThePendingAdvance) {
  Launch();
  game.Seconds(0.5f);
  Tap();
  EXPECT_EQ(popup->storyView->speakerNameText->text, "A") << "still typing the first";
  game.Seconds(0.6f);
  ASSERT_TRUE(popup->IsClickable);
  Tap();
  EXPECT_EQ(popup->storyView->speakerNameText->text, "B");
  // The first sentence's automatic advance was due about 0.9 s from here; the second sentence
  // must still be typed out in full and stay its second.
  game.Seconds(1.05f);
  // 1.05 s is enough to type the 40 characters but not to use up the second sentence's own wait,
  // so a change of speaker here could come only from the first sentence's timer.
  EXPECT_EQ(popup->storyView->speakerNameText->text, "B");
  EXPECT_EQ(Text(), std::string(40, 'b'));
}

TEST_F(Story, SkippingMidSentenceStartsTheFirstLevelOnceAndStopsTheTypingSound) {
  Launch();
  game.Seconds(0.3f);
  // Called twice in a row, as the second call must not start the level again; the log count below
  // proves it. The sound is checked before a frame runs, so ending the story has to stop it
  // directly.
  popup->EndStory();
  popup->EndStory();
  EXPECT_FALSE(popup->storyView->keySoundEffect->isPlaying());
  game.Seconds(1);
  EXPECT_EQ(State(), GameState::gamePlay);
  EXPECT_EQ(capture.Count("GameState gamePlay"), 1u);
}

// The empty list replaces the default sentences, and nothing is tapped: the story must not wait
// for input that has no line to advance.
TEST_F(Story, WithNoSentencesItEndsAtOnceAndTheFirstLevelStarts) {
  Launch({});
  game.Seconds(1);
  EXPECT_EQ(State(), GameState::gamePlay);
}

// The result is the byte index just past the character that starts at the given index. C3 A9 is
// one two-byte UTF-8 character, so from 1 it ends at 3. The lone lead byte still moves on by 1,
// which keeps typing from standing still.
TEST(Typewriter, KeepsMultiByteCharactersWhole) {
  EXPECT_EQ(Valdrin::UI::NextCharEnd("a\xC3\xA9z", 1), 3u);
  EXPECT_EQ(Valdrin::UI::NextCharEnd("\xE2\x80\x99s", 0), 3u);
  EXPECT_EQ(Valdrin::UI::NextCharEnd("\xC3", 0), 1u) << "a broken sequence goes byte by byte";
}

// Fill swaps a name in braces for the key bound on the current device. A name without a binding,
// such as Fire, appears as itself, and a brace that is never closed leaves the text unchanged. A
// bare world is enough, as the bindings are set by hand.
TEST(InputPrompts, NamesTheBoundKeyOnTheDeviceInUse) {
  engine::World world;
  auto& prompts = world.Get<engine::InputPrompts>();
  prompts.keyboard = {{"Jump", "Space"}};
  prompts.gamepad = {{"Jump", "A"}};
  struct Case {
    engine::InputDevice device;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {engine::InputDevice::keyboard, "Press {Jump}!", "Press Space!"},
      {engine::InputDevice::gamepad, "Press {Jump}!", "Press A!"},
      {engine::InputDevice::keyboard, "Hold {Fire}", "Hold Fire"},
      {engine::InputDevice::keyboard, "open {brace", "open {brace"},
  };
  for (const Case& c : cases) {
    prompts.device = c.device;
    EXPECT_EQ(prompts.Fill(c.text), c.expected) << c.text;
  }
}

}  // namespace
