/*
 * Follows the hornet, the brood moth, her young and the hive tree from entrance to death. One
 * group of tests watches a dive: it starts, marks its spot, strikes at most once and ends in a
 * retreat. Another watches families: young released by a mother or a tree count under her life in
 * the EnemyRoster, and an arena turn stays open until the whole family is gone. Random waits are
 * met with FramesUntil, which gives up after a limit, while fixed delays are checked a little
 * before and after they are due.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/animation/SkeletonAnimationHandle.h"
#include "game/core/RunReport.h"
#include "game/enemy/EnemyFly.h"
#include "game/enemy/EnemyFlyChild.h"
#include "game/enemy/EnemyFlyMother.h"
#include "game/enemy/EnemyRoster.h"
#include "game/enemy/TreeFly.h"
#include "game/level/EnemyTurn.h"
#include "game/prefabs/FlyerTemplates.h"
#include "tests/game/enemy/GroundEnemyFixture.h"

namespace enemy_test {
namespace {

using Valdrin::Enemy::EnemyFly;
using Valdrin::Enemy::EnemyFlyChild;
using Valdrin::Enemy::EnemyFlyMother;
using Valdrin::Enemy::EnemyRoster;
using Valdrin::Enemy::TreeFly;
using Valdrin::Prefabs::FlyerTemplates;

// Adds the fliers' sounds, a small arena and counts of active objects to the ground enemy fixture.
// Pooled copies remain in the world when inactive, so the counts check activeInHierarchy.
class FlyingEnemyTest : public GroundEnemyTest {
 protected:
  FlyingEnemyTest() {
    // The clips are given just a name and a length, enough for Heard to count how often they were
    // played.
    for (const char* clip : {"Melee1Attack", "flyer.dive"})
      world.Get<engine::Audio>().RegisterClip(clip, 0.2);
  }
  EnemyRoster& Roster() { return world.Get<EnemyRoster>(); }
  // A bare arena with one spawn point at `at` for every flier, running a turn of `types`.
  Valdrin::Maps::EnemyTurn* Arena(std::vector<EnemyType> types, glm::vec2 at) {
    engine::GameObject* o = world.CreateObject("Arena");
    engine::GameObject* points = world.CreateObject("Points", o);
    engine::GameObject* point = world.CreateObject("Point", points);
    point->transform().SetPosition({at, 0});
    // The one point accepts all four flier types, so a turn of several brings them in at the same
    // place.
    point->AddComponent<Valdrin::Maps::EnemyTurnPos>()->enemyTypes = {
        EnemyType::enemyA4, EnemyType::enemyA5, EnemyType::enemyA7, EnemyType::enemyA8};
    auto* arena = o->AddComponent<Valdrin::Maps::EnemyTurn>();
    arena->posEnemyRoot = points;
    arena->turnData.enemyTurns = {{std::move(types)}};
    // One frame passes before the turn starts, so that the arena and its point have been started.
    Frames(1);
    arena->StartTurn();
    return arena;
  }
  template <class T>
  std::vector<T*> Active() {
    std::vector<T*> out;
    for (T* e : world.FindObjectsOfType<T>())
      if (e->gameObject().activeInHierarchy()) out.push_back(e);
    return out;
  }
  int DiveMarks() {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise; a mark returned to the pool is inactive
    // and does not count.
    for (auto* r : world.FindObjectsOfType<engine::SpriteRenderer>())
      n += r->spriteId == FlyerTemplates::kDiveMark && r->gameObject().activeInHierarchy();
    return n;
  }
  // The young on screen are worn down to nothing, for tests that count deaths.
  void KillAll(const std::vector<EnemyFlyChild*>& young) {
    // Damage equal to the full hit points kills whatever a young has left.
    for (EnemyFlyChild* c : young) c->GetHit(c->hp, nullptr, "");
  }
};

TEST_F(FlyingEnemyTest, EveryFlierEntersWithItsOwnAnimationAndItsRootInTheAir) {
  for (std::string_view id : {FlyerTemplates::kHornet, FlyerTemplates::kBroodMoth,
                              FlyerTemplates::kMothling, FlyerTemplates::kHiveTree}) {
    SCOPED_TRACE(id);
    EnemyBase* e = SpawnEnemy(id, {-40, 10});
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->animationHandle);
    EXPECT_NE(e->animationHandle->GetAnimationForState(e->appear), nullptr);
    // Three seconds would be ample for a fall to show. The mothling is allowed 6.5 units instead
    // of 0.5 because it drifts as it enters.
    Seconds(3);
    EXPECT_TRUE(e->gameObject().activeSelf());
    // Nothing pulls a flier (or the rooted tree) down.
    EXPECT_NEAR(e->transform().Position().y, 10, id == FlyerTemplates::kMothling ? 6.5f : 0.5f);
    // Put back so that the next kind enters alone.
    Despawn(e);
  }
}

TEST_F(FlyingEnemyTest, AHornetDivesAtTheHeroInRangeStrikesOnceAndRetreatsAboveIt) {
  Hero(0);
  int full = hero->CurrentHp;
  auto* hornet = SpawnEnemy<EnemyFly>(FlyerTemplates::kHornet, {18, 14});
  // The start of the dive is waited for and not timed, as the hornet chooses its moment. The hero
  // stands still, so the strike finds it.
  ASSERT_GT(FramesUntil([&] { return hornet->Diving(); }, 200), 0);
  EXPECT_EQ(DiveMarks(), 1) << "the spot it will strike is marked";
  EXPECT_EQ(Heard("flyer.dive"), 1) << "and it is heard coming";
  // Measured against the shortest possible dive: at 60 percent of that time no dive can have
  // landed yet.
  Seconds(EnemyFly::kMinDiveSeconds * 0.6f);
  EXPECT_EQ(hero->CurrentHp, full) << "its slow start is the warning";
  ASSERT_GT(FramesUntil([&] { return !hornet->Diving(); }, 200), 0);
  // Exactly one hit of atk, and the sound and the mark agree: one strike heard and the mark gone
  // with the dive.
  EXPECT_EQ(hero->CurrentHp, full - hornet->atk);
  EXPECT_EQ(Heard("Melee1Attack"), 1);
  EXPECT_EQ(DiveMarks(), 0);
  // Sooner than a rest and another dive could come.
  Seconds(1);
  EXPECT_EQ(hero->CurrentHp, full - hornet->atk) << "one strike per dive";
  EXPECT_GE(hornet->transform().Position().y, hero->transform().Position().y - 0.01f)
      << "it retreats above the hero";
}

// Neither hero may be dived at, but the hornet behaves differently: it hovers for a cloaked one
// and leaves for a dead one.
TEST_F(FlyingEnemyTest, AHornetSparesACloakedHeroAndFliesOffFromADeadOne) {
  for (bool cloaked : {true, false}) {
    SCOPED_TRACE(cloaked ? "cloaked" : "dead");
    Hero(0);
    if (cloaked)
      hero->IsInvisible = true;
    else
      hero->GetHit(hero->CurrentHp, nullptr, "");
    auto* hornet = SpawnEnemy<EnemyFly>(FlyerTemplates::kHornet, {10, 12});
    glm::vec3 start = hornet->transform().Position();
    bool dived = false;
    for (int i = 0; i < 300; ++i) {
      Frames(1);
      // Remembered over all 300 frames, so that a dive that begins and ends between two looks at
      // the result is still caught.
      dived = dived || hornet->Diving();
    }
    EXPECT_FALSE(dived);
    float moved = glm::distance(hornet->transform().Position(), start);
    if (cloaked)
      EXPECT_LT(moved, 0.01f) << "it hovers where it is";
    else
      EXPECT_GT(moved, 0.5f) << "it flies off instead of diving";
    Despawn(hornet);
    // The next case makes its own hero, so this one has to be gone first.
    world.Destroy(&hero->gameObject());
    Frames(1);
  }
}

TEST_F(FlyingEnemyTest, AStrikeThatFindsNothingIsSilentAndStillEndsInARetreat) {
  Hero(0);
  auto* hornet = SpawnEnemy<EnemyFly>(FlyerTemplates::kHornet, {18, 14});
  ASSERT_GT(FramesUntil([&] { return hornet->Diving(); }, 200), 0);
  // The hero is moved away once the dive is under way, so the strike lands where nobody is.
  hero->transform().SetPosition({-60, 0, 0});
  ASSERT_GT(FramesUntil([&] { return !hornet->Diving(); }, 200), 0);
  EXPECT_EQ(Heard("Melee1Attack"), 0);
  // A tween still running on the hornet shows that it is moving again after the empty strike.
  EXPECT_GT(world.Get<engine::Tweens>().CountOf(hornet->gameObject()), 0) << "on its way off";
}

TEST_F(FlyingEnemyTest, AHornetKilledMidDiveStopsThereAndComesBackFreshFromThePool) {
  Hero(0);
  int full = hero->CurrentHp;
  auto* hornet = SpawnEnemy<EnemyFly>(FlyerTemplates::kHornet, {18, 14});
  ASSERT_GT(FramesUntil([&] { return hornet->Diving(); }, 200), 0);
  // Ten frames in, the dive is well short of its strike, so any later damage would come from a
  // dead hornet.
  Frames(10);
  hornet->GetHit(hornet->hp, nullptr, "");
  EXPECT_FALSE(hornet->gameObject().activeSelf());
  EXPECT_EQ(deaths->positions.size(), 1u);
  EXPECT_EQ(DiveMarks(), 0) << "no mark left for a dive that never comes";
  Seconds(2);
  EXPECT_EQ(hero->CurrentHp, full) << "a dead hornet strikes nothing";

  // A cloaked hero gives the new life no reason to move, so any movement seen below must be left
  // over from the old one.
  hero->IsInvisible = true;
  auto* again = SpawnEnemy<EnemyFly>(FlyerTemplates::kHornet, {-30, 12});
  ASSERT_EQ(again, hornet);
  EXPECT_FALSE(again->Diving());
  Seconds(2);
  EXPECT_LT(glm::distance(again->transform().Position(), glm::vec3(-30, 12, 0)), 0.01f)
      << "no tween of its last life carries it on";
}

TEST_F(FlyingEnemyTest, AMotherReleasesHerBroodAfterHerDeathAndLeavesOnceItIsOut) {
  auto* moth = SpawnEnemy<EnemyFlyMother>(FlyerTemplates::kBroodMoth, {-40, 12});
  Seconds(1.2f);
  // Taken while she lives, since the family is looked up under this id after her death.
  EnemyRoster::LifeId family = moth->LifeId();
  moth->GetHit(moth->hp, nullptr, "");
  ASSERT_EQ(deaths->positions.size(), 1u) << "her death is posted at once";
  EXPECT_EQ(moth->transform().LocalScale().x, 0) << "she vanishes";
  // She is invisible and counted as dead, but her object has to stay active to release the rest of
  // the brood.
  EXPECT_TRUE(moth->gameObject().activeSelf());
  EXPECT_TRUE(moth->Brooding());
  size_t points = moth->posSpwans.size();
  ASSERT_EQ(points, 3u);
  std::vector<size_t> young;
  for (int frame = 0; frame < 120; ++frame) {
    // The count is taken before the frame runs, so young[n] is the number out n frames after her
    // death, and the first entry belongs to the moment of the kill.
    young.push_back(Active<EnemyFlyChild>().size());
    Frames(1);
  }
  EXPECT_EQ(young.front(), 1u) << "the first young comes out as she dies";
  // The second young is due at frame 30 and the third at frame 60. Looking 3 frames before and
  // after each pins the half second without asking for an exact frame.
  EXPECT_EQ(young[27], 1u);
  EXPECT_EQ(young[33], 2u) << "half a second apart";
  EXPECT_EQ(young[57], 2u);
  EXPECT_EQ(young[63], 3u);
  EXPECT_EQ(young.back(), 3u);
  EXPECT_FALSE(moth->gameObject().activeSelf()) << "despawned once the brood is out";
  // The mother is not among these three; once despawned she has left the roster while her id still
  // names the family.
  EXPECT_EQ(Roster().AliveInFamily(family), 3) << "her young are her family";
  EXPECT_EQ(Roster().Alive(), 3);

  auto brood = Active<EnemyFlyChild>();
  KillAll({brood[0], brood[1]});
  EXPECT_EQ(Roster().AliveInFamily(family), 1) << "one young left: her turn is not over";
  KillAll({brood[2]});
  EXPECT_EQ(Roster().AliveInFamily(family), 0);
  // Her own death and those of her three young.
  EXPECT_EQ(deaths->positions.size(), 4u);
}

TEST_F(FlyingEnemyTest, AMotherKilledMidDiveReleasesHerBroodWhereSheDiedAndStrikesNothing) {
  Hero(0);
  int full = hero->CurrentHp;
  auto* moth = SpawnEnemy<EnemyFlyMother>(FlyerTemplates::kBroodMoth, {20, 14});
  ASSERT_GT(FramesUntil([&] { return moth->Diving(); }, 240), 0);
  Frames(8);
  // Noted before the hit, as the brood is expected around this point and not around the spot she
  // was diving at.
  glm::vec3 diedAt = moth->transform().Position();
  moth->GetHit(moth->hp, nullptr, "");
  EXPECT_EQ(DiveMarks(), 0);
  // The last young comes out 1 s after her death, so all three are out by now.
  Seconds(1.6f);
  EXPECT_EQ(hero->CurrentHp, full) << "the dive ended with her";
  auto brood = Active<EnemyFlyChild>();
  ASSERT_EQ(brood.size(), 3u);
  // Young i is paired with point i. With a point 1 unit from her middle and a drift of 2, the
  // limit would be 3.01. Her points can still be read here because a despawned copy is kept by the
  // pool.
  for (size_t i = 0; i < brood.size(); ++i) {
    // Each drifts at most its entrance radius from the point it came out at.
    float reach = glm::length(glm::vec2(moth->posSpwans[i]->transform().LocalPosition())) +
                  brood[i]->distanceAppear + 0.01f;
    EXPECT_LE(glm::distance(brood[i]->transform().Position(), diedAt), reach);
  }
}

TEST_F(FlyingEnemyTest, AYoungFlierDriftsInWaitsThenShootsAndItsShotsOutliveIt) {
  Hero(0);
  auto* young = SpawnEnemy<EnemyFlyChild>(FlyerTemplates::kMothling, {14, 10});
  Seconds(EnemyFlyChild::kDriftSeconds + 0.05f);
  EXPECT_LE(glm::distance(young->transform().Position(), glm::vec3(14, 10, 0)),
            young->distanceAppear + 0.01f);
  // Together with the 0.05 s above this is 1.85 s after the drift, just short of the two seconds
  // it waits.
  Seconds(1.8f);
  EXPECT_TRUE(Flying().empty()) << "it waits two seconds before deciding";
  ASSERT_GT(FramesUntil([&] { return !Flying().empty(); }, 120), 0) << "then it shoots";
  // Killed with a shot in the air: the shot is a separate object and must not vanish with the one
  // who fired it.
  young->GetHit(young->hp, nullptr, "");
  EXPECT_FALSE(young->gameObject().activeSelf());
  EXPECT_FALSE(Flying().empty()) << "a shot already out flies on";
}

TEST_F(FlyingEnemyTest, ATreeLaunchesFromItsPointsInTurnAndStopsPastItsLimit) {
  Hero(0);
  auto* tree = SpawnEnemy<TreeFly>(FlyerTemplates::kHiveTree, {-20, 0});
  std::vector<glm::vec3> launched;
  int seen = 0;
  for (int frame = 0; frame < 60 * 40; ++frame) {
    Frames(1);
    auto flying = Active<EnemyFlyChild>();
    // Keep the count of young down, and note where each new one came out.
    while (tree->countEnemySpawn > seen) {
      ++seen;
      launched.push_back(flying.back()->transform().Position());
    }
    // The young die on the frame they are seen, yet the tree still stops at nine. Its limit
    // therefore counts what it has launched in this life, not what is alive.
    KillAll(flying);
  }
  // Launches of three (one per pod) start while 6 or fewer are out: 0, 3 and 6, then no more.
  EXPECT_EQ(tree->countEnemySpawn, 9);
  ASSERT_EQ(launched.size(), 9u);
  // The pods are metres apart; a young has barely begun its drift when it is seen.
  auto same = [&](size_t a, size_t b) { return glm::distance(launched[a], launched[b]) < 1; };
  // With three pods, launches 0, 3 and 6 come from the first, 1 and 4 from the second, and 2 and 5
  // from the third.
  EXPECT_TRUE(same(0, 3) && same(3, 6)) << "every launch starts again from the first pod";
  EXPECT_TRUE(same(1, 4) && same(2, 5));
  EXPECT_FALSE(same(0, 1) || same(1, 2) || same(0, 2)) << "the pods are used in turn";

  // The mended fault: a tree from the pool starts with no launches behind it.
  Despawn(tree);
  Frames(1);
  auto* again = SpawnEnemy<TreeFly>(FlyerTemplates::kHiveTree, {-20, 0});
  ASSERT_EQ(again, tree);
  EXPECT_EQ(again->countEnemySpawn, 0);
  // A count of 9 carried over from the earlier life would keep this tree from launching at all.
  ASSERT_GT(FramesUntil([&] { return again->countEnemySpawn > 0; }, 60 * 8), 0);
}

TEST_F(FlyingEnemyTest, ATreeKilledMidLaunchLaunchesNoMoreAndItsFliersStayInItsFamily) {
  Hero(0);
  auto* tree = SpawnEnemy<TreeFly>(FlyerTemplates::kHiveTree, {-20, 0});
  // Stops at the first flier of a launch of three, so two are still to come when the tree dies.
  ASSERT_GT(FramesUntil([&] { return tree->countEnemySpawn == 1; }, 60 * 8), 0);
  EnemyRoster::LifeId family = tree->LifeId();
  tree->GetHit(tree->hp, nullptr, "");
  // Time enough for the other two to appear if the launch went on after the death.
  Seconds(3);
  EXPECT_EQ(Active<EnemyFlyChild>().size(), 1u);
  EXPECT_EQ(Roster().AliveInFamily(family), 1) << "the turn waits for the flier it launched";
  KillAll(Active<EnemyFlyChild>());
  EXPECT_EQ(Roster().AliveInFamily(family), 0);
}

TEST_F(FlyingEnemyTest, EmptyingThePoolLeavesNoEnemyCountedAndABroodUnreleased) {
  auto* moth = SpawnEnemy<EnemyFlyMother>(FlyerTemplates::kBroodMoth, {-40, 12});
  SpawnEnemy(FlyerTemplates::kHornet, {-50, 12});
  Seconds(1.2f);
  // Starts the brood, so that the pool is emptied while two young are still waiting to come out.
  moth->GetHit(moth->hp, nullptr, "");
  // A brooding mother still counts as alive, although her death has already been posted.
  EXPECT_EQ(Roster().Alive(), 3) << "the hornet, the mother still brooding and her first young";
  Pool().DespawnAll(Tessary::Utilities::Extentions::kSpawnPool);
  EXPECT_EQ(Roster().Alive(), 0);
  // The remaining two would be out within a second, so two seconds show that the release was
  // dropped.
  Seconds(2);
  EXPECT_TRUE(Active<EnemyFlyChild>().empty()) << "the rest of the brood never comes";
}

TEST_F(FlyingEnemyTest, AnArenaTurnOfAMothAndATreeIsNotOverWhileTheirYoungLive) {
  Hero(0);
  using Valdrin::Maps::EnemyTurn;
  EnemyTurn* arena = Arena({EnemyType::enemyA5, EnemyType::enemyA8}, {-20, 0});
  auto cleared = [&] { return Valdrin::ReportOf(world).Number("arenaTurnsCleared"); };
  ASSERT_EQ(Active<EnemyFlyMother>().size(), 1u);
  // The two types of the turn arrive one interval apart, so the tree is not there at first.
  Seconds(EnemyTurn::kSpawnInterval + 0.1f);
  ASSERT_EQ(Active<TreeFly>().size(), 1u);
  TreeFly* tree = Active<TreeFly>()[0];
  // Waits for one flier, so that the tree leaves exactly one young behind when it is killed just
  // below.
  ASSERT_GT(FramesUntil([&] { return tree->countEnemySpawn == 1; }, 60 * 8), 0);
  EnemyFlyMother* moth = Active<EnemyFlyMother>()[0];
  moth->GetHit(moth->hp, nullptr, "");
  tree->GetHit(tree->hp, nullptr, "");
  Seconds(2);
  EXPECT_EQ(arena->EnemiesLeft(), 4) << "the moth's three young and the tree's one";
  // Two checks of the arena go by with both parents dead; the turn must stay open for the four
  // young.
  Seconds(2 * EnemyTurn::kCheckInterval);
  EXPECT_EQ(cleared(), 0);
  KillAll(Active<EnemyFlyChild>());
  // One check after the last young dies is enough to close the turn.
  Seconds(EnemyTurn::kCheckInterval + 0.1f);
  EXPECT_EQ(cleared(), 1);
}

// Uses a roster of its own, with no enemies, to test the counting rules alone.
TEST(EnemyRosterTest, FamiliesFollowTheLineOfYoungAndEachLifeIsNew) {
  engine::World world;
  EnemyRoster roster(world);
  auto mother = roster.Join();
  auto young = roster.Join();
  roster.Adopt(young, mother);
  auto grandYoung = roster.Join();
  roster.Adopt(grandYoung, young);
  // The first life counts as a member of its own family: mother, young and grand-young.
  EXPECT_EQ(roster.AliveInFamily(mother), 3);
  EXPECT_EQ(roster.FamilyOf(grandYoung), mother) << "a young of a young joins the first family";
  roster.Leave(mother);
  roster.Leave(mother);
  EXPECT_EQ(roster.AliveInFamily(mother), 2) << "leaving twice counts once";
  EXPECT_EQ(roster.Alive(), 2);
  // The new life is alive on its own account, but the mother has left, so it cannot enter her
  // family even though two of her young remain there.
  roster.Adopt(roster.Join(), mother);
  EXPECT_EQ(roster.AliveInFamily(mother), 2) << "no one joins a life that is over";
  roster.Leave(young);
  roster.Leave(grandYoung);
  EXPECT_EQ(roster.AliveInFamily(mother), 0);
  // A reused id would let a new enemy be counted in the family of an old one.
  EXPECT_NE(roster.Join(), mother) << "lives are never reused";
}

}  // namespace
}  // namespace enemy_test
