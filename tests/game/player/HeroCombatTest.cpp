/*
 * Follows the hero through damage, shields, cloak, death and revival. The fixture adds an event
 * dispatcher, through which Post sends level events, and a host that records the game states it is
 * given. Death has two outcomes: without a showRevive callback the host is told the level is lost,
 * and with one the callback runs instead and the revive event brings the hero back. Timed effects
 * are checked by stepping frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include <any>

#include "engine/camera/CameraShake.h"
#include "game/animation/ChangeColorMaterial.h"
#include "game/core/EventDispatcher.h"
#include "game/core/RunReport.h"
#include "game/level/LevelEvents.h"
#include "game/player/HeroDeathFlow.h"
#include "tests/game/level/TestHost.h"
#include "tests/game/player/CombatFixture.h"

namespace hero_test {
namespace {

using Valdrin::Maps::Testing::TestHost;

class HeroCombatTest : public CombatTest {
 protected:
  HeroCombatTest() {
    engine::GameObject* core = world.CreateObject("GameCore");
    core->AddComponent<Tessary::DesignPatterns::Observers::EventDispatcher>();
    host = core->AddComponent<TestHost>();
    world.Get<engine::Audio>().RegisterClip("PlayerChar1Die", 0.5);
  }
  void StandingHero(int hp = 100) {
    Valdrin::Datas::CharacterSo record;
    record.baseHp = hp;
    SpawnStanding(0, record);
  }
  void Post(EventID id, const std::any& payload = {}) {
    Valdrin::Maps::PostLevelEvent(world, id, payload);
  }
  bool White() const {
    engine::Color dark;
    // The flash is detected by the presence of the colour override; the colour read into the local
    // is ignored.
    return hero->changeColorMaterial->Overrides().TryGetColor("_Black", dark);
  }
  void Die() {
    hero->GetHit(hero->CurrentHp, nullptr, "");
    // A failed assertion leaves only this helper, and the calling test carries on.
    ASSERT_FALSE(hero->Alive());
  }

  TestHost* host = nullptr;
};

TEST_F(HeroCombatTest, HitsLowerHealthAndAHitForTheRestOrMoreKills) {
  struct Case {
    int damage;
    int left;
    bool alive;
  } cases[] = {{30, 70, true}, {99, 1, true}, {100, 0, false}, {250, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    StandingHero();
    hero->GetHit(c.damage, nullptr, "");
    EXPECT_EQ(hero->CurrentHp, c.left);
    EXPECT_EQ(hero->Alive(), c.alive);
    EXPECT_EQ(hero->controller->enabled(), c.alive);
    world.Destroy(&hero->gameObject());
    Frames(1);
  }
  auto& report = Valdrin::ReportOf(world);
  EXPECT_EQ(report.Number("hitsTaken"), 4);
  // The report belongs to the world, so it sums over all four heroes. Damage counts in full, even
  // beyond the health left: 479 in total, with 250 for the last hit.
  EXPECT_EQ(report.Number("damageTaken"), 30 + 99 + 100 + 250);
}

TEST_F(HeroCombatTest, TheFlashRunsOnceAtATimeAndNotWhileCloaked) {
  StandingHero();
  hero->GetHit(5, nullptr, "");
  EXPECT_TRUE(hero->isChangingColor);
  EXPECT_TRUE(White());
  EXPECT_GT(world.Get<engine::CameraImpulses>().Count(), 0u);
  Frames(6);  // 0.1 s into the 0.2 s flash: a second hit lowers health but does not restart it
  hero->GetHit(5, nullptr, "");
  EXPECT_EQ(hero->CurrentHp, 90);
  // Frame 13 is just past 0.2 s (12 frames). Had the second hit restarted the flash, it would run
  // to about frame 18.
  Frames(7);
  EXPECT_FALSE(hero->isChangingColor);
  EXPECT_FALSE(White());

  hero->RunInvisibilityCloak();
  hero->GetHit(5, nullptr, "");
  EXPECT_EQ(hero->CurrentHp, 85);
  EXPECT_FALSE(hero->isChangingColor);
}

TEST_F(HeroCombatTest, TwoShieldsInARowTheFirstEndClearsImmortalityWhileTheSecondShows) {
  StandingHero();
  hero->RunShield(1);
  Frames(30);
  hero->RunShield(1);
  hero->GetHit(10, nullptr, "");
  EXPECT_EQ(hero->CurrentHp, 100);
  // 30 + 31 frames is just past the first shield's 60; the second, begun at frame 30, would last
  // until 90.
  Frames(31);  // the first shield's end ends the protection although the second still runs
  EXPECT_FALSE(hero->isImmortal);
  EXPECT_FALSE(hero->shield->activeSelf());
  hero->GetHit(10, nullptr, "");
  EXPECT_EQ(hero->CurrentHp, 90);
}

TEST_F(HeroCombatTest, DeathPlaysOutThenTheLevelIsLostAndTheDeadHeroActsInNothing) {
  StandingHero();
  hero->RunShield(0.5f);
  // Protection has to be gone before Die, whose hit an active shield would absorb.
  hero->EndShield();
  hero->RunInvisibilityCloak();
  Die();
  // The cloak's end was cancelled with the death.
  Frames(400);
  EXPECT_TRUE(hero->IsInvisible);
  ASSERT_EQ(host->states.size(), 1u);
  EXPECT_EQ(host->states[0], GameState::lose);
  EXPECT_EQ(Heard("PlayerChar1Die"), 1);
  // Nothing brings a dead hero back but a revive.
  EXPECT_FALSE(hero->CanUseItem());
  hero->Healing(0.5f);
  hero->HpPlus(1);
  hero->RunShield(3);
  EXPECT_EQ(hero->CurrentHp, 0);
  EXPECT_FALSE(hero->controller->enabled());
  hero->GetHit(10, nullptr, "");
  Post(EventID::fallInAbyss, glm::vec3{5, 5, 0});
  Frames(120);
  // Neither the hit nor the fall on a dead hero starts the death sequence again, so the host still
  // holds one state.
  EXPECT_EQ(host->states.size(), 1u) << "a second death hand-off";
}

TEST_F(HeroCombatTest, ARevivePopupTakesOverTheDeathAndAReviveRestoresTheHero) {
  int shown = 0;
  // Has to be in place before the hero dies, as it decides which way the death ends.
  Valdrin::Player::HeroDeathFlow::Of(world).showRevive = [&] { ++shown; };
  StandingHero();
  hero->HpPlus(1);
  // A bonus of 1 adds the whole base: 100 + 100 x 1 = 200.
  EXPECT_EQ(hero->Hp, 200);
  glm::vec3 diedAt = Pos();
  Die();
  Frames(120);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(host->states.empty());
  EXPECT_EQ(hero->posDie, diedAt);

  Post(EventID::revive);
  // Full health of its level; the booster's bonus is gone.
  EXPECT_EQ(hero->Hp, 100);
  EXPECT_EQ(hero->CurrentHp, 100);
  EXPECT_TRUE(hero->controller->enabled());
  EXPECT_FALSE(hero->disableControl);
  EXPECT_EQ(Valdrin::ReportOf(world).Number("revives"), 1);
  // About two seconds of flicker during which hits are ignored.
  Frames(100);
  hero->GetHit(10, nullptr, "");
  EXPECT_EQ(hero->CurrentHp, 100);
  Frames(30);
  EXPECT_FALSE(hero->isImmortal);
  hero->GetHit(10, nullptr, "");
  EXPECT_EQ(hero->CurrentHp, 90);
}

TEST_F(HeroCombatTest, AFallIntoAnAbyssKillsThroughTheShieldAndRevivesAtThePitsPoint) {
  int shown = 0;
  Valdrin::Player::HeroDeathFlow::Of(world).showRevive = [&] { ++shown; };
  StandingHero();
  hero->RunShield(3);
  glm::vec3 revivePoint{-20, 6, 0};
  Post(EventID::fallInAbyss, revivePoint);
  EXPECT_EQ(hero->CurrentHp, 0);
  // The event's payload becomes the place of revival, not the spot where the hero stood.
  EXPECT_EQ(hero->posDie, revivePoint);
  // The shield's pending end went with the death.
  EXPECT_TRUE(hero->shield->activeSelf());
  Frames(120);
  EXPECT_EQ(shown, 1);
  Post(EventID::revive);
  EXPECT_EQ(Pos(), revivePoint);
  EXPECT_TRUE(hero->Alive());
  EXPECT_FALSE(hero->shield->activeSelf());
  // The point lies about 6 units up, so the revived hero first has to drop to the floor.
  Frames(20);
  EXPECT_TRUE(Grounded());
}

}  // namespace
}  // namespace hero_test
