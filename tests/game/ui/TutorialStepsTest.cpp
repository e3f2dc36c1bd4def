/*
 * Drives the tutorial by posting level events and pressing controls, then checks which step is
 * current, which flags are set and what is saved. A test calls Play first, because that is where
 * the controller pointer the helpers use is found. Post then brings up a step and Press answers
 * it, with waits between them because a step ignores a press while its sentence is being typed.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/GameFixture.h"
#include "game/config/LoadedContent.h"
#include "game/core/Controls.h"
#include "game/level/LevelEvents.h"
#include "game/ui/tutorial/TutorialSteps.h"
#include "game/ui/tutorial/TutorialsController.h"
#include "game/ui/tutorial/TutorialsView.h"

// The first level's tutorial controller on a level scene of the first level, without a hero:
// the steps that need one (moving) wait, the others follow the controls' presses.
namespace {

using Valdrin::Tutorials::PlayerControl::TutorialsController;
using Type = StepTutorialPlayerControlType;

struct Tutorial : ::testing::Test {
  // The sentences and the saved flags are in place before the gameplay state starts, so the steps
  // find their text and `seen` decides whether they show at all.
  void Play(bool seen) {
    auto& sentences = game.world->Get<Valdrin::Content::LoadedContent>().content.tutorial;
    for (Type t : {Type::joystick, Type::jump, Type::shoot, Type::skill})
      sentences.sentences.push_back({t, "Short.", "Press {Jump}."});
    game.SetUp();
    game.data->HasShowStory(true);
    game.data->HasShowTutorialGamePlay(seen);
    game.world->RunFrames(1);
    game.gm->UpdateState(GameState::gamePlay);
    game.Seconds(0.5f);
    controller = game.world->FindObjectOfType<TutorialsController>();
    ASSERT_NE(controller, nullptr);
  }
  void Post(EventID id) { Valdrin::Maps::PostLevelEvent(*game.world, id); }
  // Holding and releasing both last two frames, so a second Press of the same control counts as a
  // new press.
  void Press(std::string_view control) {
    auto& input = game.world->Get<engine::Input>();
    input.SetButton(control, true);
    game.world->RunFrames(2);
    input.SetButton(control, false);
    game.world->RunFrames(2);
  }
  // Needs a current step, as it reads through the pointer unchecked; Showing also copes with none.
  Type Current() { return controller->CurrentStep()->stepType; }
  bool Showing() { return controller->CurrentStep() && controller->CurrentStep()->IsShowing(); }

  GameWorld game;
  TutorialsController* controller = nullptr;
};

TEST_F(Tutorial, TheJumpStepReachedBeforeMovingReplacesTheMoveStepAndEndsTheTutorialForGood) {
  Play(false);
  ASSERT_TRUE(Showing());
  EXPECT_EQ(Current(), Type::joystick);
  Post(EventID::jumpTutorialTrigger);
  EXPECT_EQ(Current(), Type::jump);
  Press(Valdrin::Controls::kJump);
  EXPECT_TRUE(Showing()) << "pressed while its sentence was still being typed";
  // Lets the typing finish, so the same press now completes the step.
  game.Seconds(0.3f);
  Press(Valdrin::Controls::kJump);
  EXPECT_FALSE(Showing());
  EXPECT_TRUE(controller->isJumped);
  EXPECT_TRUE(game.data->HasShowTutorialGamePlay());
  Post(EventID::shootAndSkillTutorialTrigger);
  EXPECT_FALSE(Showing()) << "after the jump step every later step is skipped";
}

TEST_F(Tutorial, TheShootStepReportsOnceSoTheSkillStepWaitsForTheSkill) {
  Play(false);
  Post(EventID::shootAndSkillTutorialTrigger);
  ASSERT_EQ(Current(), Type::shoot);
  game.Seconds(0.3f);
  // Firing alone moves on to the skill step; no second event is posted.
  Press(Valdrin::Controls::kFire);
  ASSERT_EQ(Current(), Type::skill);
  game.Seconds(0.5f);
  EXPECT_TRUE(controller->tutorialsView->IsClickable()) << "the skill step was not restarted";
  Post(EventID::shootAndSkillTutorialTrigger);
  EXPECT_EQ(Current(), Type::skill) << "walking through the trigger again starts nothing over";
  Press(Valdrin::Controls::kSkill);
  EXPECT_FALSE(Showing());
  EXPECT_TRUE(controller->isShooted);
  EXPECT_FALSE(game.data->HasShowTutorialGamePlay()) << "only the jump step saves the tutorial";
}

TEST_F(Tutorial, OnceSavedNoStepShowsAgain) {
  Play(true);
  Post(EventID::jumpTutorialTrigger);
  Post(EventID::shootAndSkillTutorialTrigger);
  // There is no step at all here, so Current must not be called.
  EXPECT_EQ(controller->CurrentStep(), nullptr);
  EXPECT_FALSE(controller->tutorialsView->tutorialPanel->activeSelf());
}

}  // namespace
