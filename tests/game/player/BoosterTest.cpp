/*
 * Checks what booster claims do to the hero, the gun in hand and the bullets it fires. A test
 * calls Armed() to spawn the hero and the booster manager, claims through AddBooster, then
 * compares figures or fires a volley. Some effects are written straight into the hero or gun,
 * while others are read from BoosterValues or carried by each bullet at launch. The hero, manager
 * and world are shared by the helpers, so bullets left flying by one step are seen by the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "game/config/LoadedContent.h"
#include "game/core/RunReport.h"
#include "game/enemy/EnemyBase.h"
#include "game/player/BoosterManager.h"
#include "game/player/BoosterValues.h"
#include "game/player/GunBase.h"
#include "tests/game/player/CombatFixture.h"

namespace hero_test {
namespace {

using Valdrin::Guns::GunBase;
using Valdrin::Player::BoosterValues;
using Valdrin::Player::Controller::BoosterManager;

// Degrees per radian, 180 divided by pi.
constexpr float kDegrees = 57.29578f;

// A standing hero with the assault rifle (and the shotgun as its second gun) and the level's
// booster manager over the authored booster records.
class BoosterTest : public CombatTest {
 protected:
  // Runs before the test body, so the records are in the world by the time Armed() adds the
  // manager.
  BoosterTest() { world.Get<Valdrin::Content::LoadedContent>().content = content; }

  // Has to come before anything that uses `hero` or `manager`. The returned pointer is the gun in
  // hand at this moment; it still means the rifle after ChangeGun().
  GunBase* Armed(float x = 0) {
    Valdrin::Datas::CharacterSo record;
    record.gunDefault = GunType::AssaultRifle;
    record.skillCoolDown = 10;
    SpawnStanding(x, record);
    hero->gunSecond = GunType::ShotGun;
    manager = world.CreateObject("BoosterManager")->AddComponent<BoosterManager>();
    return hero->CurrentGun.Get();
  }
  // The figures a claim changes, before it.
  struct Before {
    float bulletDamage;
    float shootCoolDown;
    float skillCoolDown;
  };
  // The record must exist, since the result of Find is dereferenced unchecked.
  float Value(BoosterType type) const { return content.boosters.Find(type)->value; }
  void Hold(bool held) { world.Get<engine::Input>().SetButton(Valdrin::Controls::kFire, held); }
  // The bullets of the first shot event of a held fire button.
  std::vector<Valdrin::Bullet*> FirstVolley() {
    Hold(true);
    FramesUntil([&] { return !Flying().empty(); }, 60);
    Hold(false);
    return Flying();
  }
  // The signed angle from the positive x axis: level to the right is 0, and a forward of (0.7,
  // -0.7) gives -45.
  static float Angle(const Valdrin::Bullet* b) {
    return std::atan2(b->Forward().y, b->Forward().x) * kDegrees;
  }

  BoosterManager* manager = nullptr;
};

// What one claim of each booster does to the hero or its gun, against the figures before it.
TEST_F(BoosterTest, EachClaimActsOnTheHeroOrTheCurrentGunAsItsDescriptionSays) {
  // The references show the hero and the booster values after the claim, because the check runs
  // then. `before`, `hp` and `current` are copies taken before it, so each check can compare the
  // two.
  struct Seen {
    const CharacterBase& hero;
    const BoosterValues& values;
    Before before;
    // Health before the claim.
    int hp, current;
  };
  struct Case {
    BoosterType type;
    // Health taken before the claim, and the record's value for it (0: the authored one).
    int damage;
    float value;
    std::function<void(const Seen&)> check;
  };
  const Case cases[] = {
      // The authored value 1 doubles the maximum; the hero gains what the maximum gained, so a
      // full hero stays full (the old rule added the new maximum again, above it).
      {BoosterType::HpPlus, 0, 0,
       [](const Seen& s) {
         EXPECT_EQ(s.hero.Hp, 2 * s.hp);
         EXPECT_EQ(s.hero.CurrentHp, 2 * s.hp);
       }},
      // A fraction adds that share of the maximum (the old truncation added nothing).
      {BoosterType::HpPlus, 40, 0.25f,
       [](const Seen& s) {
         // With a maximum of 100 and 60 health left, the claim gives a maximum of 125 and 85
         // health.
         EXPECT_EQ(s.hero.Hp, s.hp + s.hp / 4);
         EXPECT_EQ(s.hero.CurrentHp, s.current + s.hp / 4);
       }},
      {BoosterType::Healing, 10, 0, [](const Seen& s) { EXPECT_EQ(s.hero.CurrentHp, s.hp); }},
      {BoosterType::Healing, 60, 0,
       [](const Seen& s) {
         // Here the whole share fits: with a maximum of 100 and 40 left, the hero ends at 70.
         EXPECT_EQ(s.hero.CurrentHp, s.current + static_cast<int>(s.hp * 0.3f));
       }},
      {BoosterType::AtkPlus, 0, 0,
       [](const Seen& s) {
         EXPECT_FLOAT_EQ(s.hero.CurrentGun->bulletDamage, s.before.bulletDamage * 1.2f);
       }},
      {BoosterType::AtkSpeedPlus, 0, 0,
       [](const Seen& s) {
         EXPECT_FLOAT_EQ(s.hero.CurrentGun->shootCoolDown, s.before.shootCoolDown * 0.85f);
       }},
      {BoosterType::SkillCooldownReduce, 0, 0,
       [](const Seen& s) {
         // With a cooldown of 0 the next comparison would hold whatever the claim did.
         EXPECT_GT(s.before.skillCoolDown, 0);
         EXPECT_FLOAT_EQ(s.hero.SkillCoolDown, s.before.skillCoolDown * 0.8f);
       }},
      {BoosterType::FreezeRounds, 0, 0,
       [](const Seen& s) {
         EXPECT_EQ(*s.hero.CurrentGun->effectAttacks,
                   std::vector<EffectAttack>{EffectAttack::freezeRounds});
         EXPECT_FLOAT_EQ(s.values.GetFreezeValue(), 0.3f);
       }},
      {BoosterType::ExplosiveShots, 0, 0,
       [](const Seen& s) {
         EXPECT_EQ(*s.hero.CurrentGun->effectAttacks,
                   std::vector<EffectAttack>{EffectAttack::explosiveShots});
         EXPECT_FLOAT_EQ(s.values.GetExplosiveShotValue(), 0.35f);
       }},
      {BoosterType::Multishot, 0, 0, [](const Seen& s) { EXPECT_EQ(s.values.multishot, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << Valdrin::EnumName(c.type) << " after " << c.damage << " damage");
    GunBase* gun = Armed();
    // Changes the manager's own records, which go away with it at the end of the round, so the
    // next case starts from the authored value.
    if (c.value > 0)
      for (auto& b : manager->boosterDatas.boosters)
        if (b.boosterType == c.type) b.value = c.value;
    hero->GetHit(c.damage, nullptr, "");
    // Read after the hit and before the claim; any other order would mix the damage into the
    // claim's effect.
    int hp = hero->Hp, current = hero->CurrentHp;
    Before before{gun->bulletDamage, gun->shootCoolDown, hero->SkillCoolDown};
    manager->AddBooster(c.type);
    c.check({*hero, BoosterValues::Of(world), before, hp, current});
    EXPECT_LE(hero->CurrentHp, hero->Hp);
    // All cases share one world, so hero and manager are removed before the next Armed() builds
    // new ones. The booster values must still answer without a manager, with a freeze value of 0.
    hero->gameObject().SetActive(false);
    world.Destroy(&hero->gameObject());
    world.Destroy(&manager->gameObject());
    Frames(1);
    EXPECT_EQ(BoosterValues::Of(world).GetFreezeValue(), 0) << "the claims end with the level";
  }
}

TEST_F(BoosterTest, StacksStopAtThreeWhileEveryClaimStillActsAndStrengthsGrowWithTheStack) {
  GunBase* gun = Armed();
  float base = gun->bulletDamage;
  // Four rounds of three types make 12 claims. The stacks stop at 3, while the claim count and the
  // report go on counting to 12 and to 4 for Multishot.
  for (int i = 0; i < 4; ++i) {
    manager->AddBooster(BoosterType::AtkPlus);
    manager->AddBooster(BoosterType::ExplosiveShots);
    manager->AddBooster(BoosterType::Multishot);
  }
  ASSERT_EQ(manager->boosterHasClaim.size(), 3u);
  for (const auto& b : manager->boosterHasClaim) EXPECT_EQ(b.amount, 3);
  EXPECT_EQ(manager->boosterHasClaim[0].type, BoosterType::AtkPlus) << "in the order of claim";
  EXPECT_EQ(manager->ClaimCount(), 12);
  // Each claim multiplies the damage the gun has by then, so four give 1.2^4, about 2.07 times the
  // base. The tolerance allows for rounding in the repeated product.
  EXPECT_NEAR(gun->bulletDamage, base * std::pow(1.2f, 4), 1e-3) << "the fourth claim acts too";
  EXPECT_FLOAT_EQ(manager->GetExplosiveShotValue(), 3 * Value(BoosterType::ExplosiveShots));
  EXPECT_EQ(BoosterValues::Of(world).multishot, 3);
  EXPECT_EQ(Valdrin::ReportOf(world).NumberIn("boostersClaimed", "Multishot"), 4);
  // Two claims at 0.5 make the blast deal the whole damage of the shot again.
  for (auto& b : manager->boosterDatas.boosters)
    if (b.boosterType == BoosterType::ExplosiveShots) b.value = 0.5f;
  // Index 1 is ExplosiveShots, the second type claimed. The strength is worked out when asked for,
  // so the edited record and stack count at once: 2 * 0.5 = 1.0.
  manager->boosterHasClaim[1].amount = 2;
  EXPECT_FLOAT_EQ(manager->GetExplosiveShotValue(), 1.0f);
}

TEST_F(BoosterTest, AClaimActsOnTheGunInHandAndATypeWithoutRecordIsOnlyCounted) {
  GunBase* rifle = Armed();
  float rifleDamage = rifle->bulletDamage;
  hero->ChangeGun();
  GunBase* shotgun = hero->CurrentGun.Get();
  ASSERT_NE(shotgun, rifle);
  float shotgunDamage = shotgun->bulletDamage;
  // The factor goes into the gun held at the time of the claim; the rifle, now put away, keeps its
  // damage.
  manager->AddBooster(BoosterType::AtkPlus);
  EXPECT_FLOAT_EQ(shotgun->bulletDamage, shotgunDamage * 1.2f);
  EXPECT_FLOAT_EQ(rifle->bulletDamage, rifleDamage);

  // Without a record there is no value to apply, so the stack rises to 1 and the health stays put.
  std::erase_if(manager->boosterDatas.boosters,
                [](const auto& b) { return b.boosterType == BoosterType::HpPlus; });
  int hp = hero->Hp;
  manager->AddBooster(BoosterType::HpPlus);
  EXPECT_EQ(manager->Amount(BoosterType::HpPlus), 1);
  EXPECT_EQ(hero->Hp, hp);
}

TEST_F(BoosterTest, AClaimDuringAReloadKeepsTheReloadAndBoostsTheShotsAfterIt) {
  GunBase* gun = Armed();
  // Fires first so that the magazine is not full when the reload begins.
  FirstVolley();
  hero->ReloadBullet();
  ASSERT_TRUE(gun->IsReloading);
  float base = gun->bulletDamage;
  manager->AddBooster(BoosterType::AtkPlus);
  manager->AddBooster(BoosterType::AtkSpeedPlus);
  EXPECT_TRUE(gun->IsReloading);
  // Turns the reload time into frames at 60 a second, with 2 to spare: 1.5 s would be 92 frames.
  Frames(static_cast<int>(gun->reloadTime * 60) + 2);
  EXPECT_FALSE(gun->IsReloading);
  EXPECT_EQ(gun->bulletAmount, gun->gunData.bulletAmount);
  Dummy* enemy = Enemy({12, 4});
  Hold(true);
  FramesUntil([&] { return !enemy->hits.empty(); }, 120);
  ASSERT_FALSE(enemy->hits.empty());
  // Hits carry whole numbers, so the boosted damage is cut down: a base of 12 gives 14.4 and lands
  // as 14. The attack speed claim must not add to it.
  EXPECT_EQ(enemy->hits[0].damage, static_cast<int>(base * 1.2f));
}

TEST_F(BoosterTest, MultishotAndDiagonalAddBulletsToEveryShotWithoutSpendingTheMagazine) {
  GunBase* gun = Armed();
  manager->AddBooster(BoosterType::Multishot);
  manager->AddBooster(BoosterType::Diagonal);
  std::vector<Valdrin::Bullet*> volley = FirstVolley();
  // One aimed bullet, one from Multishot and two from Diagonal. The magazine pays for the aimed
  // one only.
  ASSERT_EQ(volley.size(), 1u + 1u + 2u);
  EXPECT_EQ(gun->bulletAmount, gun->gunData.bulletAmount - 1);
  std::vector<float> angles;
  for (auto* b : volley) angles.push_back(Angle(b));
  // Sorting lets the angles be checked without depending on the order in which the bullets are
  // listed.
  std::sort(angles.begin(), angles.end());
  // The aimed bullet and multishot's one fly level beside each other; diagonal's pair at 45
  // degrees to either side.
  EXPECT_NEAR(angles[0], -45, 1);
  EXPECT_NEAR(angles[1], 0, 1);
  EXPECT_NEAR(angles[2], 0, 1);
  EXPECT_NEAR(angles[3], 45, 1);
  // Reads the unsorted volley, whose first two entries are taken to be the level pair.
  float y1 = volley[0]->transform().Position().y, y2 = volley[1]->transform().Position().y;
  EXPECT_GT(std::abs(y1 - y2), 0.5f) << "side by side, not one on top of the other";

  // The shotgun's three pellets get them too.
  for (auto* b : volley) b->gameObject().SetActive(false);
  Frames(1);
  hero->ChangeGun();
  Frames(40);
  // The extras come once per shot and not once per pellet, which would make 12 instead of 6.
  EXPECT_EQ(FirstVolley().size(), 3u + 1u + 2u);
}

TEST_F(BoosterTest, RicochetShotsBounceToTheNearestOtherEnemyAndAReusedBulletHasAllItsBounces) {
  Armed();
  manager->AddBooster(BoosterType::Ricochet);
  // Seen from the first enemy at height 4, `near` is 16 away and `far` 36, so each bounce has to
  // pick `near`, although `far` was created earlier.
  Dummy* first = Enemy({14, 4});
  Dummy* far = Enemy({14, 40});
  Dummy* near = Enemy({14, 20});
  // The second round's shots are the first round's, taken from the pool again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Hold(true);
    FramesUntil([&] { return !first->hits.empty(); }, 120);
    Hold(false);
    // Waits until no bullet is left, so that late bounces are counted and the next round can take
    // the bullets from the pool. A bullet that came back with its bounce used up would leave
    // `near` short of hits in round two.
    FramesUntil([&] { return Flying().empty(); }, 240);
    EXPECT_EQ(near->hits.size(), first->hits.size());
    EXPECT_TRUE(far->hits.empty());
    first->hits.clear();
    near->hits.clear();
  }
}

TEST_F(BoosterTest, BouncyWallShotsTurnOffWallsWhileBouncesAreLeftAndPassThemOtherwise) {
  Armed(-40);
  // A wall of the level ahead of the shot, and a target behind the shooter.
  Box("Wall", {20, 10}, {2, 20});
  for (int bounces : {0, 1}) {
    SCOPED_TRACE(bounces);
    Valdrin::Bullet* shot = Fire("bullet.assaultRifle", {0, 4}, {30, 4}, 3);
    shot->bouncyWallTime = bounces;
    Frames(40);
    ASSERT_TRUE(shot->Flying());
    if (bounces == 0) {
      EXPECT_GT(shot->transform().Position().x, 21) << "straight through";
    } else {
      EXPECT_LT(shot->Forward().x, -0.99f);
      EXPECT_LT(shot->transform().Position().x, 19);
      EXPECT_EQ(shot->bouncyWallTime, 0);
    }
    // Takes the shot out of flight so that it is not counted in the next round or in the volley
    // below.
    shot->gameObject().SetActive(false);
  }
  // The gun launches its shots with the stacks of the claimed boosters.
  manager->AddBooster(BoosterType::BouncyWall);
  manager->AddBooster(BoosterType::BouncyWall);
  manager->AddBooster(BoosterType::Ricochet);
  std::vector<Valdrin::Bullet*> volley = FirstVolley();
  ASSERT_EQ(volley.size(), 1u);
  // Each stack is one bounce: two BouncyWall claims give 2 and one Ricochet claim gives 1.
  EXPECT_EQ(volley[0]->bouncyWallTime, 2);
  EXPECT_EQ(volley[0]->ricochetTime, 1);
}

TEST_F(BoosterTest, FreezeRoundsFromTheGunSlowTheEnemyItHits) {
  Armed();
  // Created inactive so that layer, collider, health and speed are all set before the enemy goes
  // active.
  engine::GameObject* o = world.CreateObject("Beetle", nullptr, false);
  o->layer = Valdrin::Layers::Enemy;
  o->transform().SetPosition({14, 4, 0});
  o->AddComponent<engine::BoxCollider>()->size = {2, 4};
  auto* enemy = o->AddComponent<Valdrin::Enemy::EnemyBase>();
  enemy->hp = 1000;
  enemy->moveSpeed = 6;
  o->SetActive(true);
  Frames(2);
  manager->AddBooster(BoosterType::FreezeRounds);
  Hold(true);
  // Lost health is the sign that a bullet has landed; the slowdown is checked only after that.
  FramesUntil([&] { return enemy->currentHp < 1000; }, 120);
  Hold(false);
  // A freeze value of 0.3 takes that share off the speed, so 6 becomes 4.2.
  EXPECT_FLOAT_EQ(enemy->moveSpeed, 6 * (1 - 0.3f));
}

}  // namespace
}  // namespace hero_test
