/*
 * Runs the Spider King and its parts frame by frame and judges the fight by what shows outside:
 * the animation playing, the legs and spiders active, and the calls recorded by the fake bar and
 * the level host. Tests that need one attack at a time start from IdleKing, which lets the
 * entrance finish and sets a cool-down so long that an attack runs when the test starts it. The
 * others let the king fight, or bring it in through an arena. Many checks come in pairs just
 * before and just after a moment, so the waits between them add up to the timing under test.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/animation/SkeletonAnimationHandle.h"
#include "game/enemy/EnemySpiderMini.h"
#include "game/enemy/boss/KenNhen.h"
#include "game/enemy/boss/LegBoss.h"
#include "game/enemy/boss/MiniBoss.h"
#include "game/level/EnemyTurn.h"
#include "game/level/SectionController.h"
#include "game/level/SectionData.h"
#include "game/player/Bullet.h"
#include "game/prefabs/ArenaTemplates.h"
#include "tests/game/enemy/BossFixture.h"

namespace enemy_test {
namespace {

using Valdrin::Enemy::Boss;
using Valdrin::Enemy::KenNhen;
using Valdrin::Enemy::LegBoss;

// Name of the pool that must have nothing spawned from it once the king and its projectiles are
// gone.
constexpr const char* kPool = "SpawnObj";

// Looks the states up without playing them. EXPECT is used for the states so that one run names
// all that are missing, while ASSERT guards the pointers that later lines follow.
TEST_F(BossTest, EveryBossIsBuiltWithItsSkeletonAndEveryStateItsCodeAsksFor) {
  Boss* king = King();
  ASSERT_NE(king, nullptr);
  for (const std::string* state :
       {&king->idle, &king->appear, &king->skill1, &king->skill2, &king->skill3, &king->death})
    EXPECT_NE(king->animationHandle->GetAnimationForState(*state), nullptr) << *state;
  for (auto& leg : king->legBosses) {
    ASSERT_TRUE(leg->animationHandle);
    EXPECT_NE(leg->animationHandle->GetAnimationForState(leg->stab), nullptr);
  }
  auto* mini =
      SpawnEnemy<Valdrin::Enemy::MiniBoss>(Valdrin::Prefabs::BossTemplates::kMiniBoss, {-20, 0});
  ASSERT_NE(mini, nullptr);
  for (const std::string* state :
       {&mini->idle, &mini->move, &mini->attack, &mini->hit, &mini->roll})
    EXPECT_NE(mini->animationHandle->GetAnimationForState(*state), nullptr) << *state;
  EXPECT_TRUE(mini->healthBar);
}

// The hero stays within the king's sight for two minutes of play, 7200 frames, and the king makes
// its own decisions throughout.
TEST_F(BossTest, EntersOnceThenDrawsEveryAttackAtRandomOneAtATime) {
  Hero(-20);
  Boss* king = King();
  ASSERT_NE(king, nullptr);
  // The bar has to be shown before any hit points are sent to it, so the first recorded call is
  // the one that counts.
  EXPECT_EQ(bar->calls.front(), "show Spider King");
  // Sample the attack under way through a long fight; a second entrance or a second decision
  // loop would show up as overlapping attacks (a new one starting before the last one ended).
  std::vector<int> order;
  int starts = 0;
  std::string last;
  for (int frame = 0; frame < 60 * 120; ++frame) {
    world.Tick();
    std::string anim = AnimOf(*king);
    // A start is counted on the frame where the animation changes from idle or the entrance to an
    // attack. An attack lasting many frames therefore adds one entry, and its number is read while
    // it is still current.
    if (anim != last && (anim == king->skill1 || anim == king->skill2 || anim == king->skill3)) {
      if (last == king->idle || last == king->appear) {
        order.push_back(king->currenSkill);
        ++starts;
      }
    }
    // The entrance may play during the first 180 frames; seeing it at frame 180 or later means it
    // ran again.
    if (anim == king->appear) {
      EXPECT_LT(frame, 60 * 3) << "a second entrance";
    }
    last = anim;
  }
  EXPECT_EQ(Warnings(), 1);
  // The set drops repeats, so this asks that all three attacks came up and that no other number
  // did.
  std::set<int> drawn(order.begin(), order.end());
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
  bool repeated = false;
  for (size_t i = 1; i < order.size(); ++i) repeated = repeated || order[i] == order[i - 1];
  EXPECT_TRUE(repeated) << "each draw is independent, so repeats come in a long fight";
  EXPECT_GT(starts, 10);
}

// The hero stands at -60, beyond the legs' reach, so that stabs do not disturb the count.
TEST_F(BossTest, LegsStabOneSecondApartInANewOrderEachTimeAndTheAttackEndsAfterThree) {
  Hero(-60);
  Boss* king = IdleKing();
  int legs = static_cast<int>(king->legBosses.size());
  ASSERT_EQ(legs, 4);
  std::set<std::vector<LegBoss*>> orders;
  for (int round = 0; round < 4; ++round) {
    // The order is read as soon as RunSkill2 returns, so the new order must be settled by then,
    // before the later legs come out.
    king->RunSkill2();
    std::vector<LegBoss*> order;
    for (auto& leg : king->legBosses) order.push_back(leg.Get());
    orders.insert(order);
    // Leg i is due i - 1 seconds into the attack: one leg at 0 s, two at 1 s, four at 3 s. The
    // loop ends at 4 s.
    for (int i = 1; i <= legs; ++i) {
      EXPECT_EQ(Active<LegBoss>(), i) << "round " << round;
      Seconds(1);
    }
    // From 4 s this goes to 6.9 s, where all the legs are still out, and the next wait to 7.1 s,
    // where they are gone. The end is thus held to 7 s, three seconds after the last leg's own
    // second.
    Seconds(2.9f);
    EXPECT_EQ(Active<LegBoss>(), legs);
    EXPECT_EQ(AnimOf(*king), king->skill2);
    Seconds(0.2f);
    EXPECT_EQ(Active<LegBoss>(), 0);
    EXPECT_EQ(AnimOf(*king), king->idle);
  }
  // One differing order among the four attacks is enough, since a random order may repeat.
  EXPECT_GT(orders.size(), 1u);
}

// Calls OnDamaging directly, so the result depends on the reach alone and not on the timing of the
// animation.
TEST_F(BossTest, AStabHurtsAHeroWithinItsReachOnce) {
  Boss* king = IdleKing();
  LegBoss* leg = king->legBosses.front().Get();
  Hero(leg->transform().Position().x + 1);
  int before = hero->CurrentHp;
  leg->OnDamaging();
  EXPECT_EQ(hero->CurrentHp, before - leg->atk);
  // The second stab finds the hero 20 units further off, so the expected hit points stay the same
  // as after the first.
  hero->transform().SetPosition(hero->transform().Position() + glm::vec3(20, 0, 0));
  Frames(2);
  leg->OnDamaging();
  EXPECT_EQ(hero->CurrentHp, before - leg->atk);
}

TEST_F(BossTest, KilledDuringTheLegsItStopsStabbingAndWinsOnlyWhenItsDeathHasPlayed) {
  Hero(-60);
  Boss* king = IdleKing();
  king->RunSkill1();
  // Leaves the first volley in the air, so that the king dies with both projectiles and legs out.
  Seconds(0.8f);
  ASSERT_GT(Flying().size(), 0u) << "the first volley is out";
  king->RunSkill2();
  // At 1.5 s the legs due at 0 s and 1 s are out; the third, due at 2 s, is what the kill must
  // prevent.
  Seconds(1.5f);
  ASSERT_EQ(Active<LegBoss>(), 2);
  // The king is destroyed later in this test, so its end is checked through the Ref; the plain
  // pointer must not be used after that.
  engine::Ref<Boss> ref(king);
  // Twice its hit points are taken, yet the current value has to stop at exactly 0.
  king->GetHit(king->hp * 2, nullptr, "");
  EXPECT_EQ(king->currentHp, 0);
  Seconds(1.5f);
  EXPECT_EQ(Active<LegBoss>(), 2) << "the legs out stay out; no more come";
  EXPECT_EQ(Wins(), 0) << "not before the death animation has finished";
  Seconds(1.0f);
  EXPECT_EQ(Wins(), 1);
  EXPECT_FALSE(ref) << "the boss is destroyed";
  EXPECT_EQ(Active<LegBoss>(), 0);
  EXPECT_EQ(bar->calls.back(), "hide");
  auto& report = Valdrin::ReportOf(world);
  EXPECT_EQ(report.Json().at("boss").at("name"), "Spider King");
  // IdleKing takes 3 s, the volley 0.8 s and the legs 1.5 s, which makes 5.3 s. The time runs from
  // the spawn to the killing blow and leaves out the death animation.
  EXPECT_NEAR(report.Json().at("boss").at("timeToKill").get<double>(), 3 + 0.8 + 1.5, 0.1);
  EXPECT_EQ(report.NumberIn("enemiesKilled", "boss2"), 1);
  // Its projectiles fly out and go back to the pool; nothing of the boss is left out.
  Seconds(4);
  EXPECT_TRUE(Flying().empty());
  EXPECT_EQ(Pool().SpawnedCount(kPool), 0);
  EXPECT_EQ(Wins(), 1);
}

TEST_F(BossTest, HitsFlashAndFeedTheBarButNeverInterruptAnAttack) {
  Hero(-60);
  Boss* king = IdleKing();
  king->RunSkill3();
  Seconds(0.3f);
  king->GetHit(100, nullptr, "");
  // hp is the full amount and stays as it is; the bar is given what remains after the hit.
  EXPECT_EQ(bar->lastHp, king->hp - 100);
  EXPECT_EQ(AnimOf(*king), king->skill3);
  EXPECT_EQ(king->transform().Position().x, kKingX) << "no knock-back";
}

// The hero is both killed and destroyed half a second in, so a pointer to it kept by the king
// would be stale during the attacks that follow.
TEST_F(BossTest, TheHeroDyingDuringTheEntranceLeavesTheBossFightingAlone) {
  Hero(-20);
  Boss* king = King();
  Seconds(0.5f);
  hero->GetHit(100000, nullptr, "");
  world.Destroy(&hero->gameObject());
  // Every attack, with no hero to aim at or stab.
  Seconds(3);
  // Nine seconds per attack covers the longest timing checked above, the legs' 7 s.
  for (int skill : {1, 2, 3}) {
    king->RunSkill(skill);
    Seconds(9);
  }
  EXPECT_EQ(king->currentHp, king->hp);
  EXPECT_EQ(Wins(), 0);
  EXPECT_EQ(Warnings(), 1);
}

// The hero waits at -95, far from the nests, whose positions are noted first so that a new spider
// can be matched to the nest it stands on.
TEST_F(BossTest, NestsAreUsedInTurnAndTheFourthAttackReusesTheFirst) {
  Hero(-95);
  Boss* king = IdleKing();
  ASSERT_EQ(king->kenNhens.size(), 3u);
  std::vector<float> nestXs;
  for (auto& nest : king->kenNhens) nestXs.push_back(nest->transform().Position().x);
  std::vector<int> hatchedAt(3, 0);
  std::set<Valdrin::Enemy::EnemySpiderMini*> out;
  // Spiders that came out this frame, by the nest they stand on.
  auto count = [&] {
    // Only the spiders of the previous frame are remembered. A pooled spider that left and comes
    // out again is therefore counted as a new one, although its pointer is the same.
    std::set<Valdrin::Enemy::EnemySpiderMini*> now;
    for (auto* spider : world.FindObjectsOfType<Valdrin::Enemy::EnemySpiderMini>()) {
      now.insert(spider);
      if (out.count(spider)) continue;
      for (size_t n = 0; n < nestXs.size(); ++n)
        if (std::abs(spider->transform().Position().x - nestXs[n]) < 0.5f) ++hatchedAt[n];
    }
    out = now;
  };
  std::vector<int> used;
  for (int attack = 0; attack < 4; ++attack) {
    // Read before the attack starts, because the counter then still names the nest about to be
    // used.
    used.push_back(king->countKen);
    king->RunSkill3();
    for (int f = 0; f < 60 * 9; ++f) {
      world.Tick();
      count();
    }
  }
  EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 0}));
  int amount = king->kenNhens.front()->enemyAmount;
  // The first nest serves attacks one and four. With a brood of 3, for example, the counts would
  // be 6, 3 and 3.
  EXPECT_EQ(hatchedAt, (std::vector<int>{2 * amount, amount, amount}));
  for (auto& nest : king->kenNhens) {
    EXPECT_FALSE(nest->Hatching());
  }
}

// The nest alone: the egg flies 0.5 s, the nest shows, a second later the brood comes out one
// spider every 1 to 2 s, and the nest hides after the last.
TEST_F(BossTest, ANestHatchesExactlyItsBroodOneToTwoSecondsApart) {
  Hero(-95);
  Boss* king = IdleKing();
  KenNhen* nest = king->kenNhens[1].Get();
  nest->OnActive({kKingX, 8, 0});
  std::vector<int> spawnFrames;
  int seen = 0;
  for (int f = 1; f <= 60 * 14; ++f) {
    world.Tick();
    // Adding the dead to the living keeps the sum from falling when a spider dies, so a rise means
    // a new spider.
    int now =
        Active<Valdrin::Enemy::EnemySpiderMini>() + static_cast<int>(deaths->positions.size());
    if (now > seen) spawnFrames.push_back(f);
    seen = now;
  }
  ASSERT_EQ(static_cast<int>(spawnFrames.size()), nest->enemyAmount);
  // Half a second of flight and one second of waiting make 90 frames, with 3 frames of slack.
  EXPECT_NEAR(spawnFrames[0], 60 * 1.5, 3);
  for (size_t i = 1; i < spawnFrames.size(); ++i) {
    int gap = spawnFrames[i] - spawnFrames[i - 1];
    // One to two seconds is 60 to 120 frames; one frame is allowed on either side.
    EXPECT_GE(gap, 59);
    EXPECT_LE(gap, 121);
  }
  EXPECT_FALSE(nest->Hatching());
}

// The last turn of an arena brings the Spider King through the turns' boss entry; the arena
// waits for it like any enemy, and its death wins the level once.
TEST_F(BossTest, ABossOnTheLastTurnOfAnArenaComesThroughTheTurnAndItsDeathWinsOnce) {
  Hero(-40);
  // Created inactive, so that the arena is completely built before anything in it starts;
  // SetActive below sets it going.
  engine::GameObject* root = world.CreateObject("Section", nullptr, false);
  root->AddComponent<Valdrin::Maps::SectionController>();
  Valdrin::Maps::ArenaData a;
  // The box spans x from -45 to -35 and the hero stands at -40, so the arena starts by itself
  // without a call to StartTurn.
  a.trigger = {{-45, 0}, {-35, 8}};
  // Each point accepts a single type, which fixes where the beetle and the king appear.
  a.spawnPoints = {{{-20, 0}, {EnemyType::enemyA1}}, {{kKingX, 0}, {EnemyType::boss2}}};
  a.turns = {{EnemyType::enemyA1}, {EnemyType::boss2}};
  engine::GameObject* arenaObject = world.CreateObject("Arena-0", root);
  arenaObject->transform().SetPosition({-40, 4, 0});
  Valdrin::Prefabs::ArenaTemplates::BuildArena(*arenaObject, a, *root);
  root->SetActive(true);
  auto* arena = arenaObject->GetComponent<Valdrin::Maps::EnemyTurn>();
  Seconds(2);
  auto beetles = world.FindObjectsOfType<Valdrin::Enemy::EnemyMelee>();
  ASSERT_EQ(beetles.size(), 1u) << "the first turn";
  EXPECT_TRUE(world.FindObjectsOfType<Boss>().empty());
  beetles.front()->GetHit(1000, nullptr, "");
  Seconds(1.1f + 3.1f);
  auto kings = world.FindObjectsOfType<Boss>();
  ASSERT_EQ(kings.size(), 1u) << "the last turn's boss";
  Boss* king = kings.front();
  EXPECT_EQ(king->transform().Position(), glm::vec3(kKingX, 0, 0));
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(arena->EnemiesLeft(), 1);
  Seconds(3);
  king->GetHit(king->hp, nullptr, "");
  Seconds(3);
  EXPECT_EQ(Wins(), 1);
  Seconds(5);
  EXPECT_EQ(Wins(), 1) << "the arena, halted by the win, asks for nothing more";
  // Only the beetle's turn is counted as cleared: the win halts the arena before the king's own
  // turn can be.
  EXPECT_EQ(Valdrin::ReportOf(world).Number("arenaTurnsCleared"), 1);
}

}  // namespace
}  // namespace enemy_test
