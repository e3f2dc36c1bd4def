#include <cmath>
#include <string>

#include "HeroFixture.h"
#include "engine/physics/CharacterController.h"

namespace hero_test {
namespace {

using Valdrin::Controls::kDash;
using Valdrin::Controls::kJump;
using Valdrin::Controls::kSkill;

TEST_F(HeroTest, FirstStepEntersAStateAndAGroundJumpRisesThenFallsAndLands) {
  Spawn({0, 0.2f});
  EXPECT_EQ(hero->currentState, CharacterState::None);
  Frames(1);
  EXPECT_NE(hero->currentState, CharacterState::None);
  EXPECT_FALSE(Anim().empty());
  Frames(9);
  ASSERT_TRUE(Grounded());
  EXPECT_EQ(hero->currentState, CharacterState::Idle);
  EXPECT_EQ(Anim(), "idle");
  EXPECT_TRUE(hero->LoadDone());

  Press(kJump);
  ASSERT_GT(FramesUntil([&] { return hero->currentState == CharacterState::Rise; }), 0);
  EXPECT_FLOAT_EQ(hero->velocity.y, hero->characterData.jumpSpeed);
  EXPECT_EQ(Anim(), "jump");
  ASSERT_GT(FramesUntil([&] { return hero->currentState == CharacterState::Fall; }), 0);
  EXPECT_EQ(Anim(), "fall");
  // 80 up against 20 x 9.81 down: about 16 units high, so the landing (at about 80) is hard.
  ASSERT_GT(FramesUntil([&] { return Grounded(); }), 0);
  Frames(1);
  EXPECT_EQ(hero->currentState, CharacterState::Crouch);
  EXPECT_NEAR(Feet(), hero->controller->skinWidth, 0.05f);
  Frames(25);
  EXPECT_EQ(hero->currentState, CharacterState::Idle);
  EXPECT_EQ(Anim(), "idle");
}

TEST_F(HeroTest, AJumpPressedInTheAirIsDroppedAndNotKeptForTheLanding) {
  SpawnStanding(0);
  Press(kJump);
  ASSERT_GT(FramesUntil([&] { return hero->currentState == CharacterState::Rise; }), 0);
  // Pressed while rising: the speed keeps falling off.
  float before = hero->velocity.y;
  Press(kJump);
  Frames(3);
  EXPECT_LT(hero->velocity.y, before);
  EXPECT_FALSE(hero->inputJump);
  // Pressed just before touching down: not remembered.
  ASSERT_GT(FramesUntil([&] { return hero->velocity.y < 0 && Feet() < 4; }), 0);
  Press(kJump);
  ASSERT_GT(FramesUntil([&] { return Grounded(); }, 30), 0);
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    ASSERT_LT(Feet(), 0.2f) << "frame " << i << " after landing";
    ASSERT_NE(hero->currentState, CharacterState::Rise);
  }
}

struct LandingCase {
  float speed;
  bool crouches;
};

TEST_F(HeroTest, LandingFasterThanCrouchVelocityCrouchesAndHoldsTheHeroForCrouchDuration) {
  for (LandingCase c : {LandingCase{25, false}, LandingCase{25.5f, true}}) {
    SCOPED_TRACE(c.speed);
    Valdrin::Datas::CharacterSo record;
    record.gravityScale = 0;  // lands at exactly the speed it was given
    Spawn({0, 0.3f}, record);
    hero->velocity = {0, -c.speed, 0};
    Frames(2);
    ASSERT_TRUE(Grounded());
    EXPECT_EQ(hero->currentState == CharacterState::Crouch, c.crouches);
    EXPECT_EQ(Heard("PlayerHardFall"), c.crouches ? 1 : 0);
    if (c.crouches) {
      EXPECT_EQ(Anim(), "crouch");
      // For crouchDuration (0.4 s) neither the stick nor the jump button acts.
      float x = Pos().x;
      Stick(1);
      Press(kJump);
      Frames(18);
      EXPECT_EQ(hero->currentState, CharacterState::Crouch);
      EXPECT_FLOAT_EQ(Pos().x, x);
      EXPECT_LT(Feet(), 0.2f);
      Frames(8);
      EXPECT_EQ(hero->currentState, CharacterState::Run);
      EXPECT_GT(Pos().x, x);
    } else {
      EXPECT_EQ(hero->currentState, CharacterState::Idle);
      Press(kJump);
      Frames(2);
      EXPECT_FLOAT_EQ(hero->velocity.y, hero->characterData.jumpSpeed);
    }
    Stick(0);
    world.DestroyImmediate(&hero->gameObject());
    world.Get<engine::Audio>().Recorder()->Clear();
  }
}

TEST_F(HeroTest, WalkingOffALedgeStartsTheFallFromRestNotFromTheSpeedKeptOnTheGround) {
  // A hard landing leaves a large downward speed that grounded frames keep.
  Spawn({kLedgeX - 6, 30});
  ASSERT_GT(FramesUntil([&] { return Grounded(); }), 0);
  Frames(40);
  ASSERT_EQ(hero->currentState, CharacterState::Idle);
  ASSERT_LT(hero->velocity.y, -50);
  Stick(1);
  ASSERT_GT(FramesUntil([&] { return hero->currentState == CharacterState::Fall; }), 0);
  EXPECT_EQ(hero->velocity.y, 0);
  EXPECT_EQ(Anim(), "fall");
  Frames(1);
  EXPECT_NEAR(hero->velocity.y, GravityStep(), 1e-3f);
  Frames(1);
  EXPECT_NEAR(hero->velocity.y, 2 * GravityStep(), 1e-3f);
}

struct StickCase {
  float x;
  CharacterState state;
  const char* anim;
  float speed;
};

TEST_F(HeroTest, StickDeflectionPicksWalkOrRunButTheSpeedIsAlwaysRunSpeed) {
  SpawnStanding(0);
  const StickCase cases[] = {
      {0.6f, CharacterState::Walk, "walk", 20},   {0.61f, CharacterState::Run, "run", 20},
      {-0.6f, CharacterState::Walk, "walk", -20}, {-1, CharacterState::Run, "run", -20},
      {0.1f, CharacterState::Walk, "walk", 20},   {0, CharacterState::Idle, "idle", 0},
  };
  for (const StickCase& c : cases) {
    SCOPED_TRACE(c.x);
    Stick(c.x);
    Frames(2);
    float x = Pos().x;
    Frames(1);
    EXPECT_EQ(hero->currentState, c.state);
    EXPECT_EQ(Anim(), c.anim);
    EXPECT_FLOAT_EQ(hero->velocity.x, c.speed);
    EXPECT_NEAR(Pos().x - x, c.speed / 60, 1e-3f);
    EXPECT_EQ(hero->fxRun->activeSelf(), c.state == CharacterState::Run);
    if (c.x != 0) {
      EXPECT_EQ(hero->IsFlip, c.x < 0);
      EXPECT_EQ(FacingScale(), c.x < 0 ? -1 : 1);
      // The dust trails behind.
      EXPECT_EQ(hero->fxRun->transform().LocalScale().x, c.x < 0 ? 1 : -1);
    }
  }
}

TEST_F(HeroTest, ADashRunsLevelInTheFacingDirectionForDashDurationAndIsNotExtended) {
  SpawnStanding(-20);
  Press(kDash);
  ASSERT_GT(FramesUntil([&] { return hero->isDashing; }), 0);
  EXPECT_EQ(hero->currentState, CharacterState::Dash);
  EXPECT_EQ(Anim(), "dash");
  EXPECT_EQ(Heard("PlayerDash"), 1);
  float x0 = Pos().x;
  int plain = 1 + DashFrames([&](int) { EXPECT_FLOAT_EQ(hero->velocity.x, 100); });
  // 100 x 0.2 s: about 20 units, to within a frame.
  EXPECT_NEAR(plain, 12, 1);
  EXPECT_NEAR(Pos().x - x0, 20, 100.0f / 60 + 0.01f);
  EXPECT_EQ(hero->velocity.x, 0);
  EXPECT_FALSE(hero->dashInput);

  // A second press halfway does not make it longer.
  Frames(5);
  Press(kDash);
  ASSERT_GT(FramesUntil([&] { return hero->isDashing; }), 0);
  int again = 1 + DashFrames([&](int frame) {
                if (frame == 4) Press(kDash);
              });
  EXPECT_EQ(again, plain);

  // Turning the stick during a dash turns it from the next frame on (once the dash button has
  // cooled down from that burst of three presses).
  Frames(5 * 60 + 5);
  Press(kDash);
  ASSERT_GT(FramesUntil([&] { return hero->isDashing; }), 0);
  Stick(-1);
  Frames(1);
  EXPECT_FLOAT_EQ(hero->velocity.x, 100);
  EXPECT_TRUE(hero->IsFlip);
  Frames(1);
  EXPECT_FLOAT_EQ(hero->velocity.x, -100);
}

// The hero's sounds are effects like any other: the effects switch mutes them and one that comes
// within the minimum interval of another effect is dropped.
TEST_F(HeroTest, HeroSoundsFollowTheEffectsSwitchAndTheMinimumInterval) {
  SpawnStanding(-20);
  Frames(12);
  audio->m_LastSoundPlayTime = static_cast<float>(world.time().TimeSinceStart());
  Press(kDash);
  ASSERT_GT(FramesUntil([&] { return hero->isDashing; }), 0);
  EXPECT_EQ(Heard("PlayerDash"), 0) << "another effect started just before";
  Frames(30);
  Press(kDash);
  ASSERT_GT(FramesUntil([&] { return hero->isDashing; }), 0);
  EXPECT_EQ(Heard("PlayerDash"), 1);
  EXPECT_FLOAT_EQ(HeardVolume("PlayerDash"), 1);

  audio->EnableSfx(false);
  Frames(30);
  Press(kDash);
  ASSERT_GT(FramesUntil([&] { return hero->isDashing; }), 0);
  EXPECT_EQ(Heard("PlayerDash"), 2);
  EXPECT_FLOAT_EQ(HeardVolume("PlayerDash"), 0) << "effects switched off";
}

TEST_F(HeroTest, ADashInTheAirStaysLevel) {
  SpawnStanding(-20);
  Press(kJump);
  ASSERT_GT(FramesUntil([&] { return hero->currentState == CharacterState::Rise; }), 0);
  Frames(10);
  Press(kDash);
  ASSERT_GT(FramesUntil([&] { return hero->isDashing; }), 0);
  float y = Pos().y;
  DashFrames([&](int) {
    EXPECT_EQ(hero->velocity.y, 0);
    EXPECT_NEAR(Pos().y, y, 1e-4f);
  });
  // Then gravity takes over from rest.
  Frames(2);
  EXPECT_LT(hero->velocity.y, 0);
  EXPECT_EQ(hero->currentState, CharacterState::Fall);
}

TEST_F(HeroTest, ClingsToAWallSlidesDownJumpsOffAndClingsAgainOnlyAfterLeavingTheArea) {
  Spawn({kWallFace + 8, 16});
  Stick(-1);
  ASSERT_GT(FramesUntil([&] { return hero->IsClinging; }, 60), 0);
  Frames(1);
  EXPECT_EQ(hero->currentState, CharacterState::Cling);
  EXPECT_EQ(Anim(), "slide");
  EXPECT_EQ(hero->velocity, glm::vec3(0, -0.5f, 0));
  // Back to the wall on its left: facing right, and the stick does not turn the hero.
  EXPECT_FALSE(hero->IsFlip);
  EXPECT_EQ(FacingScale(), 1);
  glm::vec3 at = Pos();
  Frames(30);
  EXPECT_NEAR(Pos().y, at.y - 0.5f * 0.5f, 1e-3f);
  EXPECT_NEAR(Pos().x, at.x, 1e-4f);
  EXPECT_FALSE(hero->IsFlip);

  // The skill button does nothing while clinging.
  Press(kSkill);
  Frames(2);
  EXPECT_EQ(Heard("PlayerChar1Skill"), 0);

  Press(kJump);
  ASSERT_GT(FramesUntil([&] { return !hero->IsClinging; }), 0);
  Frames(1);
  // The wall jump shows as a rise, launched at jumpClingSpeed (less one frame of gravity).
  EXPECT_EQ(hero->currentState, CharacterState::Rise);
  EXPECT_EQ(Anim(), "jump");
  EXPECT_NEAR(hero->velocity.y, hero->characterData.jumpClingSpeed + GravityStep(), 1e-3f);

  // Still inside the area, pressed against the wall, all the way up and down: no second cling.
  ASSERT_GT(FramesUntil([&] {
              EXPECT_FALSE(hero->IsClinging);
              return Grounded();
            }),
            0);
  // Below the area now; once the hard landing's crouch is over, jumping back into it clings again.
  Frames(30);
  Press(kJump);
  ASSERT_GT(FramesUntil([&] { return hero->IsClinging; }, 60), 0);
  Frames(1);
  EXPECT_EQ(hero->currentState, CharacterState::Cling);

  // Off the wall the skill button works (the check above could not pass by accident).
  Stick(1);
  Press(kJump);
  ASSERT_GT(FramesUntil([&] { return Pos().x > kWallFace + 6; }, 60), 0);
  Press(kSkill);
  Frames(2);
  EXPECT_EQ(Heard("PlayerChar1Skill"), 1);
}

TEST_F(HeroTest, DisabledControlIgnoresInputButKeepsFallingAndFinishesADash) {
  SpawnStanding(-20);
  Press(kDash);
  ASSERT_GT(FramesUntil([&] { return hero->isDashing; }), 0);
  Frames(2);
  hero->DisablePlayerControl();
  Stick(1);
  Press(kJump);
  int left = FramesUntil([&] { return !hero->isDashing; }, 30);
  EXPECT_GT(left, 5);
  EXPECT_EQ(hero->inputMove, glm::vec2(0, 0));
  float x = Pos().x;
  Press(kDash);
  Press(kJump);
  Frames(20);
  EXPECT_FLOAT_EQ(Pos().x, x);
  EXPECT_LT(Feet(), 0.2f);
  EXPECT_FALSE(hero->dashInput);
  EXPECT_EQ(hero->currentState, CharacterState::Idle);
  hero->RunSkill(SkillType::jump);
  EXPECT_FALSE(hero->inputJump);

  // Pushed off the ledge, the hero still falls and lands.
  hero->transform().SetPosition({kLedgeX + 3, 4.5f, 0});
  ASSERT_GT(FramesUntil([&] { return Grounded(); }, 200), 0);
  EXPECT_NEAR(Feet(), kPitFloor + hero->controller->skinWidth, 0.05f);

  hero->EnablePlayerControl();
  Frames(30);  // past the hard landing's crouch
  EXPECT_GT(Pos().x, kLedgeX + 3);
}

TEST_F(HeroTest, NoActionFreezesTheHeroCompletelyUntilEnabled) {
  Spawn({0, 12});
  Stick(1);
  Frames(5);
  ASSERT_EQ(hero->currentState, CharacterState::Fall);
  hero->DisableAction();
  EXPECT_FALSE(hero->controller->enabled());
  glm::vec3 at = Pos();
  std::string anim = Anim();
  Stick(-1);
  Press(kJump);
  Press(kDash);
  Frames(30);
  EXPECT_EQ(Pos(), at);
  EXPECT_EQ(hero->currentState, CharacterState::Fall);
  EXPECT_EQ(Anim(), anim);
  EXPECT_FALSE(hero->IsFlip);

  hero->EnableAction();
  EXPECT_TRUE(hero->controller->enabled());
  EXPECT_FALSE(hero->disableControl);
  Frames(2);
  EXPECT_LT(Pos().y, at.y);
  EXPECT_LT(Pos().x, at.x);
  EXPECT_TRUE(hero->IsFlip);
}

TEST_F(HeroTest, ADeadHeroTakesNoStep) {
  Spawn({0, 12});
  Frames(2);
  glm::vec3 at = Pos();
  hero->CurrentHp = 0;
  Frames(10);
  EXPECT_EQ(Pos(), at);
}

}  // namespace
}  // namespace hero_test
