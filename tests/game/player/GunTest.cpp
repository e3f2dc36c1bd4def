/*
 * Checks the hero's guns from trigger to magazine: aiming, target lock, the moment of the shot,
 * reloading, switching and stopping. Armed stands a hero up with a chosen gun, Hold sets the fire
 * button until it is set again, and frames then drive the gun. Results are read from the gun's own
 * fields, from the projectiles in flight and from the report's count of shots.
 */
#include <gtest/gtest.h>

#include "engine/animation/Skeleton.h"
#include "game/core/RunReport.h"
#include "game/player/GunVariants.h"
#include "tests/game/player/CombatFixture.h"

namespace hero_test {
namespace {

using Valdrin::Guns::GunBase;

class GunTest : public CombatTest {
 protected:
  GunBase* Armed(GunType gun, GunType second = GunType::None) {
    Valdrin::Datas::CharacterSo record;
    record.gunDefault = gun;
    SpawnStanding(0, record);
    // Set once the hero stands, so the second gun is in reserve and ChangeGun can reach it while
    // the first stays in hand.
    hero->gunSecond = second;
    return hero->CurrentGun.Get();
  }
  void Hold(bool held) { world.Get<engine::Input>().SetButton(Valdrin::Controls::kFire, held); }
  int Shots() const {
    // The cast is needed because ReportOf takes a mutable world, while this helper only reads a
    // number.
    return static_cast<int>(
        Valdrin::ReportOf(const_cast<engine::World&>(world)).Number("shotsFired"));
  }
};

TEST_F(GunTest, EveryGunOfTheRecordsIsOnTheHeroAndOnlyTheCurrentOneIsActive) {
  GunBase* gun = Armed(GunType::AssaultRifle);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(hero->listGun.size(), content.guns.size());
  for (auto& g : hero->listGun)
    EXPECT_EQ(g->gameObject().activeSelf(), g.Get() == gun) << Valdrin::EnumName(g->gunType);
  // Damage is the gun's plus the hero's level bonus.
  EXPECT_FLOAT_EQ(gun->bulletDamage, gun->gunData.damage + hero->CharacterDamage);
}

TEST_F(GunTest, TheProjectileLeavesAtTheShotEventNotWhenTheAnimationStarts) {
  GunBase* gun = Armed(GunType::AssaultRifle);
  Hold(true);
  // The shoot animation's event comes 0.05 s (three frames) after the shot starts.
  int firstShot = FramesUntil([&] { return Anim(1) == "shoot"; }, 30);
  ASSERT_GT(firstShot, 0);
  // The animation is already running here, yet nothing has flown and no bullet is spent: both wait
  // for the event.
  EXPECT_TRUE(Flying().empty());
  EXPECT_EQ(gun->bulletAmount, gun->gunData.bulletAmount);
  int toEvent = FramesUntil([&] { return !Flying().empty(); }, 30);
  // 0.05 s x 60 is three frames; one frame either way is accepted.
  EXPECT_GE(toEvent, 2);
  EXPECT_LE(toEvent, 4);
  EXPECT_EQ(gun->bulletAmount, gun->gunData.bulletAmount - 1);
  EXPECT_EQ(Shots(), 1);
  // With nothing to aim at, it flies ahead of the hero.
  EXPECT_GT(Flying()[0]->Forward().x, 0.9f);
}

TEST_F(GunTest, TheIdleAimPointStaysAheadOfAHeroCarriedElsewhere) {
  GunBase* gun = Armed(GunType::AssaultRifle);
  // A gate or a level start places the hero far from where its gun first aimed.
  hero->transform().SetPosition({-60, 40, 0});
  Frames(1);
  // An aim point left where the hero first stood would be about 60 units off, far outside the
  // tolerance.
  EXPECT_NEAR(gun->target.x - Pos().x, gun->targetDistance, 3);
  EXPECT_NEAR(gun->target.y - Pos().y, gun->offsetY, 1);
}

TEST_F(GunTest, TheNearestEnemyAheadIsLockedWhileItLivesAndDroppedWhenItGoes) {
  GunBase* gun = Armed(GunType::AssaultRifle);
  // The farther enemy is created first, so simply taking the first one found would give the wrong
  // answer.
  Dummy* far = Enemy({40, 4});
  Dummy* nearer = Enemy({25, 4});
  Enemy({-20, 4});  // behind the hero: outside the box
  Hold(true);
  Frames(2);
  ASSERT_TRUE(gun->HasValidTarget());
  EXPECT_EQ(&gun->currentTarget->gameObject(), &nearer->gameObject());
  // A nearer one does not take the lock.
  Dummy* nearest = Enemy({12, 4});
  Frames(5);
  EXPECT_EQ(&gun->currentTarget->gameObject(), &nearer->gameObject());
  // Despawned: the next frame picks the nearest again.
  nearer->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(&gun->currentTarget->gameObject(), &nearest->gameObject());
  EXPECT_NEAR(gun->target.x, 12, 1e-3);
  (void)far;
}

TEST_F(GunTest, TheLastBulletStartsTheReloadDuringWhichNothingFiresAndThenTheMagazineIsFull) {
  GunBase* gun = Armed(GunType::AssaultRifle);
  // Both values are lowered: one is what is loaded now, the other is what a reload fills up to, so
  // the refill ends at 3.
  gun->gunData.bulletAmount = gun->bulletAmount = 3;
  Hold(true);
  int frames = FramesUntil([&] { return gun->IsReloading; }, 200);
  ASSERT_GT(frames, 0);
  EXPECT_EQ(gun->bulletAmount, 0);
  EXPECT_EQ(Shots(), 3);
  // Stops about six frames before the reload should end, to show that the held button fires
  // nothing until then.
  Frames(static_cast<int>(gun->reloadTime * 60) - 6);
  EXPECT_TRUE(gun->IsReloading);
  EXPECT_EQ(Shots(), 3);
  EXPECT_EQ(gun->bulletAmount, 0);
  EXPECT_LE(FramesUntil([&] { return !gun->IsReloading; }, 30), 12);
  EXPECT_EQ(gun->bulletAmount, 3);
  // The held button fires again at once.
  FramesUntil([&] { return Shots() == 4; }, 30);
  EXPECT_EQ(Shots(), 4);
}

TEST_F(GunTest, AReloadAskedForMidMagazineRefillsAndOneAskedForWhenFullOrClingingDoesNothing) {
  GunBase* gun = Armed(GunType::AssaultRifle);
  hero->ReloadBullet();
  EXPECT_FALSE(gun->IsReloading);
  Hold(true);
  FramesUntil([&] { return Shots() == 2; }, 60);
  Hold(false);
  // The flag is set by hand, with no wall near. No frame runs before it is cleared, so the hero's
  // own step cannot change it in between.
  hero->IsClinging = true;
  hero->ReloadBullet();
  EXPECT_FALSE(gun->IsReloading);
  hero->IsClinging = false;
  hero->ReloadBullet();
  EXPECT_TRUE(gun->IsReloading);
  Frames(static_cast<int>(gun->reloadTime * 60) + 2);
  EXPECT_EQ(gun->bulletAmount, gun->gunData.bulletAmount);
}

TEST_F(GunTest, SwitchingWaitsForTheReloadAndKeepsEachMagazineButNotBoosterBonuses) {
  GunBase* rifle = Armed(GunType::AssaultRifle, GunType::ShotGun);
  Hold(true);
  FramesUntil([&] { return Shots() == 2; }, 60);
  Hold(false);
  Frames(2);
  hero->ReloadBullet();
  hero->ChangeGun();
  EXPECT_EQ(hero->CurrentGun.Get(), rifle) << "no switch during a reload";
  Frames(static_cast<int>(rifle->reloadTime * 60) + 2);
  Hold(true);
  // One shot after the refill leaves the magazine one below full. That makes a kept magazine
  // distinguishable from one refilled by the switch.
  FramesUntil([&] { return Shots() == 3; }, 60);
  Hold(false);
  Frames(2);
  int rifleBullets = rifle->bulletAmount;
  // Raises the damage before the switch, so the last check can show that coming back restores the
  // plain sum of gun and level.
  rifle->AtkPlus(1);
  hero->ChangeGun();
  GunBase* shotgun = hero->CurrentGun.Get();
  ASSERT_NE(shotgun, rifle);
  EXPECT_EQ(shotgun->gunType, GunType::ShotGun);
  EXPECT_FALSE(rifle->gameObject().activeSelf());
  // The hand shows the gun now in use.
  const engine::Attachment* inHand = Skeleton()->skeleton()->FindSlot("gun")->attachment;
  ASSERT_NE(inHand, nullptr);
  EXPECT_EQ(inHand->spriteId, shotgun->gunData.equipAsset);
  hero->ChangeGun();
  EXPECT_EQ(hero->CurrentGun.Get(), rifle);
  EXPECT_EQ(rifle->bulletAmount, rifleBullets);
  EXPECT_FLOAT_EQ(rifle->bulletDamage, rifle->gunData.damage + hero->CharacterDamage);
}

TEST_F(GunTest, TheShotgunSpendsOneBulletForThreePelletsSpreadAcrossTheAimLine) {
  GunBase* gun = Armed(GunType::ShotGun);
  Hold(true);
  FramesUntil([&] { return !Flying().empty(); }, 60);
  ASSERT_EQ(Flying().size(), 3u);
  EXPECT_EQ(gun->bulletAmount, gun->gunData.bulletAmount - 1);
  float up = 0, down = 0;
  for (auto* b : Flying()) {
    // Both extremes start at 0, the level aim line. If all pellets went to one side, the other
    // extreme would stay at 0 and fail its check.
    up = std::max(up, b->Forward().y);
    down = std::min(down, b->Forward().y);
  }
  EXPECT_GT(up, 0.1f);
  EXPECT_LT(down, -0.05f);
}

TEST_F(GunTest, FireHeldWhileControlIsTakenAwayFiresOnceItComesBack) {
  GunBase* gun = Armed(GunType::AssaultRifle);
  hero->DisableAction();  // a gate walks the hero
  Hold(true);
  Frames(5);
  EXPECT_FALSE(gun->IsShooting);
  hero->EnableAction();
  // True before another frame runs: returning control picks up the held button itself, without a
  // new press.
  EXPECT_TRUE(gun->IsShooting);
  FramesUntil([&] { return Shots() > 0; }, 30);
  EXPECT_EQ(Shots(), 1);
}

TEST_F(GunTest, ADeadHeroStopsFiringAndMissingGunsAreReported) {
  GunBase* gun = Armed(GunType::AssaultRifle);
  Hold(true);
  Frames(5);
  EXPECT_TRUE(gun->IsShooting);
  hero->GetHit(hero->CurrentHp, nullptr, "");
  // Firing stops within the fatal hit. The button stays held through the next 60 frames, so only
  // death keeps the count still.
  EXPECT_FALSE(gun->IsShooting);
  int shots = Shots();
  Frames(60);
  EXPECT_EQ(Shots(), shots);
  // Capturing has to begin before SetGun, which writes the message.
  engine::LogCapture log(world.log());
  hero->listGun.clear();
  hero->SetGun(GunType::MiniGun);
  EXPECT_TRUE(log.Contains("No MiniGun in player"));
  // A gun that is not in the list leaves the hero with none, not with the one held before.
  EXPECT_FALSE(hero->CurrentGun);
}

}  // namespace
}  // namespace hero_test
