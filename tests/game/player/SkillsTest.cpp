/*
 * Drives the dash and skill buttons through Input and checks their cooldowns, the effects they
 * start and what the hero may do meanwhile. Durations are counted in frames at 60 per second, so
 * the expected numbers subtract the frames a test has already run since the press. Each test
 * spawns its hero first, then reaches the buttons and the type's own skill object through it.
 * Death and revival are triggered directly, to catch a skill in the middle of its run.
 */
#include "engine/core/Transform.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/player/CharacterLunaShadow.h"
#include "game/player/CharacterNova.h"
#include "game/player/CharacterSergeantSteel.h"
#include "game/player/DroneSkill.h"
#include "game/player/ShipSkill.h"
#include "tests/game/player/SkillFixture.h"

namespace hero_test {
namespace {

using Valdrin::Controls::kDash;
using Valdrin::Controls::kSkill;
using Valdrin::Player::SkillBtn;
namespace C = Valdrin::Player::Controller;

TEST_F(SkillTest, ThreeDashesWithinTwoSecondsLockTheButtonForFiveSecondsSpacedDashesNever) {
  SpawnHero(CharacterType::LunaShadow);
  SkillBtn* dash = hero->skillBtn1.Get();
  ASSERT_NE(dash, nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(dash->cooldownDoing) << "press " << i;
    Press(kDash);
    ASSERT_GT(FramesUntil([&] { return hero->isDashing; }, 5), 0) << "press " << i;
    Frames(20);
  }
  EXPECT_TRUE(dash->cooldownDoing);
  Press(kDash);
  Frames(3);
  EXPECT_FALSE(hero->isDashing) << "a fourth press within the burst is dropped";
  int frames = FramesUntil([&] { return !dash->cooldownDoing; }, 400);
  // The lock starts with the third dash: 1 frame until the dash shows, 20 after it and 3 for the
  // fourth press make 24, leaving 300 - 24 = 276.
  EXPECT_NEAR(frames, 5 * 60 - 24, 2);

  for (int i = 0; i < 4; ++i) {
    Press(kDash);
    ASSERT_GT(FramesUntil([&] { return hero->isDashing; }, 5), 0) << "spaced press " << i;
    EXPECT_FALSE(dash->cooldownDoing);
    // Three seconds between presses is longer than the two-second burst window, so four dashes in
    // a row never add up to a lock.
    Frames(180);
  }
}

TEST_F(SkillTest, CooldownsStandStillAndButtonsDoNothingWhilePaused) {
  SpawnHero(CharacterType::LunaShadow);
  SkillBtn* skill = hero->skillBtn2.Get();
  Press(kSkill);
  Frames(2);
  ASSERT_TRUE(skill->cooldownDoing) << "the skill cools down from its first use";
  EXPECT_EQ(Report("skillUses"), 1);
  float left = skill->countTime;

  world.time().timeScale = 0;
  Frames(120);
  EXPECT_FLOAT_EQ(skill->countTime, left);
  Press(kDash);
  Frames(3);
  EXPECT_FALSE(hero->isDashing) << "no button acts behind the pause screen";
  // The press made while paused must not use up one of the burst's dashes either, so the count is
  // still full.
  EXPECT_EQ(hero->skillBtn1->countCumulative, hero->skillBtn1->cumulative);

  world.time().timeScale = 1;
  int frames = FramesUntil([&] { return !skill->cooldownDoing; }, 600);
  // Two frames of the cooldown ran before the pause and none during it, so 6 * 60 - 2 = 358
  // remain.
  EXPECT_NEAR(frames, kCoolDown * 60 - 2, 3);
  // The next cooldown follows the hero's cooldown as it is now (a cooldown booster).
  hero->SkillCoolDown = 1;
  Press(kSkill);
  Frames(2);
  EXPECT_EQ(Report("skillUses"), 2);
  EXPECT_NEAR(FramesUntil([&] { return !skill->cooldownDoing; }, 600), 60 - 2, 3);
}

// Luna Shadow's head fire and Nova's drone hurt the enemy beside them while the skill lasts, end
// with it, and end at once with the hero's death.
TEST_F(SkillTest, ASkillHurtsWhileItLastsAndEndsWithItsDurationAndWithItsHerosDeath) {
  struct Case {
    CharacterType type;
    int hitsPerSecond;
  };
  for (Case c : {Case{CharacterType::LunaShadow, 3}, Case{CharacterType::Nova, 4}}) {
    SCOPED_TRACE(Valdrin::EnumName(c.type));
    SpawnHero(c.type);
    Dummy* near = Enemy({-14, 4});
    Dummy* beyond = Enemy({60, 4});
    // Looks the effect up through `hero` on each call, since each hero type keeps it in a
    // different member.
    auto effect = [&]() -> engine::GameObject* {
      if (auto* luna = dynamic_cast<C::CharacterLunaShadow*>(hero)) return luna->fireHead.Get();
      return &dynamic_cast<C::CharacterNova*>(hero)->droneSkill->gameObject();
    };
    Press(kSkill);
    // One second plus a frame for the press to take effect, so the number of hits can be compared
    // with hitsPerSecond.
    Frames(61);
    EXPECT_TRUE(effect()->activeSelf());
    EXPECT_NEAR(static_cast<int>(near->hits.size()), c.hitsPerSecond, 1);
    EXPECT_TRUE(beyond->hits.empty());
    // With the 61 frames before, 181 have passed, just over the 120 the skill lasts.
    Frames(static_cast<int>(kDuration * 60));
    EXPECT_FALSE(effect()->activeSelf()) << "ended after skillDuration";
    size_t hits = near->hits.size();
    Frames(60);
    EXPECT_EQ(near->hits.size(), hits);

    // Waits out a whole cooldown so that the second press really starts the skill again.
    Frames(static_cast<int>(kCoolDown * 60));
    Press(kSkill);
    Frames(30);
    ASSERT_TRUE(effect()->activeSelf());
    Kill();
    Frames(1);
    EXPECT_FALSE(effect()->activeSelf()) << "the skill went with the hero";
    // Counted again after the death, so the check below covers just the hits that would come from
    // a skill outliving its hero.
    hits = near->hits.size();
    Frames(60);
    EXPECT_EQ(near->hits.size(), hits);
    // Both cases share one world; a hero or enemy left behind would take part in the next one.
    for (auto* o : {&hero->gameObject(), &near->gameObject(), &beyond->gameObject()})
      world.DestroyImmediate(o);
  }
}

TEST_F(SkillTest, TheShipBlastsEachEnemyOnScreenOnceWhileTheHeroIsHiddenThenHandsBack) {
  SpawnHero(CharacterType::SergeantSteel);
  auto* steel = dynamic_cast<C::CharacterSergeantSteel*>(hero);
  ASSERT_NE(steel, nullptr);
  // The camera is placed at x = -20, so these two stand 25 units to either side of it and the
  // third 110 units away.
  Dummy* left = Enemy({-45, 4});
  Dummy* right = Enemy({5, 4});
  Dummy* offScreen = Enemy({90, 4});
  // Handed over before the ship starts, so that the key press below has an item it could spend.
  hero->OnGotActiveSkill(Valdrin::ItemType::health);
  Press(kSkill);
  Frames(2);
  EXPECT_TRUE(hero->disableControl);
  EXPECT_TRUE(hero->IsInvisible);
  EXPECT_FALSE(hero->CanUseItem());
  Press(Valdrin::Controls::kItems[0]);
  Frames(2);
  EXPECT_TRUE(hero->healthItemSkill->gameObject().activeSelf()) << "no use spent during the ship";
  EXPECT_EQ(Report("itemsUsed"), 0);

  ASSERT_GT(FramesUntil([&] { return !steel->shipSkill->gameObject().activeSelf(); }, 400), 0);
  for (Dummy* d : {left, right}) {
    ASSERT_EQ(d->hits.size(), 1u);
    EXPECT_EQ(d->hits[0].damage, 500);
  }
  EXPECT_TRUE(offScreen->hits.empty());
  EXPECT_FALSE(hero->disableControl);
  EXPECT_FALSE(hero->IsInvisible);
  EXPECT_TRUE(hero->CanUseItem());
  engine::Transform& body = hero->animationHandle->gameObject().transform();
  EXPECT_EQ(body.Parent(), &hero->transform());
  // The body must be back under the hero at its usual offset, or it would be drawn away from the
  // hero's collider.
  EXPECT_EQ(body.LocalPosition(), glm::vec3(0, Valdrin::Prefabs::HeroTemplates::kFeet, 0));
}

TEST_F(SkillTest, TheShipLandingAfterTheHeroDiedGivesNothingBackUntilARevive) {
  SpawnHero(CharacterType::SergeantSteel);
  auto* steel = dynamic_cast<C::CharacterSergeantSteel*>(hero);
  Press(kSkill);
  Frames(20);
  Kill();
  ASSERT_TRUE(steel->shipSkill->gameObject().activeSelf()) << "the ship flies on";
  ASSERT_GT(FramesUntil([&] { return !steel->shipSkill->gameObject().activeSelf(); }, 400), 0);
  EXPECT_TRUE(hero->disableControl);
  EXPECT_FALSE(hero->CanUseItem());
  EXPECT_EQ(hero->animationHandle->gameObject().transform().Parent(), &hero->transform());
  Press(Valdrin::Controls::kJump);
  Frames(5);
  EXPECT_FALSE(hero->inputJump);

  // Control and item use return with the revive, not with the landing that came before it.
  hero->OnRevive(nullptr, {});
  EXPECT_FALSE(hero->disableControl);
  EXPECT_TRUE(hero->CanUseItem());

  // A revive while the ship still flies ends the flight there.
  Frames(static_cast<int>(kCoolDown * 60) + 10);
  Press(kSkill);
  Frames(20);
  ASSERT_TRUE(steel->shipSkill->gameObject().activeSelf());
  Kill();
  hero->OnRevive(nullptr, {});
  // No frame runs between the revive and this check: the flight has to end inside OnRevive.
  EXPECT_FALSE(steel->shipSkill->gameObject().activeSelf());
  EXPECT_FALSE(hero->disableControl);
  EXPECT_EQ(hero->animationHandle->gameObject().transform().Parent(), &hero->transform());
}

}  // namespace
}  // namespace hero_test
