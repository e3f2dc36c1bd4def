#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/CameraRig.h"
#include "engine/core/SpawnService.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/config/Layers.h"
#include "game/core/Extentions.h"
#include "game/core/RunReport.h"
#include "game/data/DataManager.h"
#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyRoster.h"
#include "game/level/EnemyTurn.h"
#include "game/level/Gate.h"
#include "game/level/SectionController.h"
#include "game/level/SectionData.h"
#include "game/prefabs/ArenaTemplates.h"
#include "tests/game/level/TestHero.h"
#include "tests/game/level/TestHost.h"

namespace Valdrin::Maps {
namespace {

constexpr std::string_view kPool = Tessary::Utilities::Extentions::kSpawnPool;

using TestEnemy = Enemy::EnemyBase;

// An arena built as the section builder builds it: a trigger over x 8..12, walls at both ends,
// spawn points at x 4 (enemyA1), 16 (enemyA1, range1) and 10 (range1, boss2), and a gate "exit".
// The hero waits left of the trigger; enemies are bare EnemyBase copies of the pool, killed by
// despawning.
class EnemyTurnTest : public testing::Test {
 protected:
  void SetUp() override {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
    host = Testing::MakeHost(world);
    auto* data = world.CreateObject("GameCore")->AddComponent<Tessary::Data::DataManager>();
    data->listEnemies = {{EnemyType::enemyA1, "test.grunt"}, {EnemyType::range1, "test.spitter"}};
    for (const char* id : {"test.grunt", "test.spitter", "test.young"})
      world.Get<engine::Templates>().Register(
          id, [](engine::GameObject& o) { o.AddComponent<TestEnemy>(); });
    auto* rig = world.CreateObject("Rig");
    composer = rig->AddComponent<engine::FramingComposer>();
    hero = Testing::MakeHero(world, {-10, 1, 0});
    hero->gameObject().layer = Layers::Player;
    auto* body = hero->gameObject().AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    hero->gameObject().AddComponent<engine::BoxCollider>()->size = {1, 2};
  }

  EnemyTurn* Build(std::vector<std::vector<EnemyType>> turns, bool withGate = true) {
    engine::GameObject* root = world.CreateObject("Section", nullptr, false);
    section = root->AddComponent<SectionController>();
    section->Composer = composer;
    if (withGate) {
      gate = world.CreateObject("Gate-exit", root)->AddComponent<Enviroments::Gate>();
    }
    ArenaData a;
    a.trigger = {{8, 0}, {12, 4}};
    a.walls = {{{0, 0}, {1, 8}}, {{19, 0}, {20, 8}}};
    a.spawnPoints = {{{4, 0}, {EnemyType::enemyA1}},
                     {{16, 0}, {EnemyType::enemyA1, EnemyType::range1}},
                     {{10, 0}, {EnemyType::range1, EnemyType::boss2}}};
    a.turns = std::move(turns);
    a.gate = withGate ? "exit" : "";
    engine::GameObject* arenaObject = world.CreateObject("Arena-0", root);
    arenaObject->transform().SetPosition({10, 2, 0});
    Prefabs::ArenaTemplates::BuildArena(*arenaObject, a, *root);
    root->SetActive(true);
    arena = arenaObject->GetComponent<EnemyTurn>();
    Step();
    return arena;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world.RunFrames(1);
      for (TestEnemy* e : InPlay())
        if (std::find(seen.begin(), seen.end(), e->LifeId()) == seen.end()) {
          seen.push_back(e->LifeId());
          spawnedAt.push_back(e->transform().Position().x);
          spawnFrame.push_back(world.time().FrameCount());
        }
      for (auto& wall : arena ? arena->walls : std::vector<engine::Ref<engine::GameObject>>{}) {
        bool up = wall && wall->activeSelf();
        if (wallsWereUp && !up) ++wallOpenings;
        wallsWereUp = up;
      }
    }
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  void HeroTo(float x) {
    hero->transform().SetPosition({x, 1, 0});
    Step(2);
  }
  std::vector<TestEnemy*> InPlay() {
    std::vector<TestEnemy*> out;
    for (TestEnemy* e : world.FindObjectsOfType<TestEnemy>())
      if (e->gameObject().activeInHierarchy()) out.push_back(e);
    return out;
  }
  // Every enemy in play dies in the same step.
  void KillAll() {
    for (TestEnemy* e : InPlay()) world.Get<engine::SpawnService>().Despawn(&e->gameObject());
  }
  int Warnings() const {
    return static_cast<int>(
        std::count(host->windows.begin(), host->windows.end(), "PopupWarning hugeWaveWarning"));
  }
  double Report(const char* key) { return ReportOf(world).Number(key); }
  bool WallsUp() const {
    return std::all_of(arena->walls.begin(), arena->walls.end(),
                       [](auto& w) { return w && w->activeSelf(); });
  }

  engine::World world;
  Testing::TestHost* host = nullptr;
  Testing::TestHero* hero = nullptr;
  engine::FramingComposer* composer = nullptr;
  SectionController* section = nullptr;
  Enviroments::Gate* gate = nullptr;
  EnemyTurn* arena = nullptr;
  // Every enemy life seen in play (a pooled copy comes back as a new one).
  std::vector<Enemy::EnemyRoster::LifeId> seen;
  std::vector<float> spawnedAt;
  std::vector<int> spawnFrame;
  bool wallsWereUp = false;
  int wallOpenings = 0;
};

TEST_F(EnemyTurnTest, TurnsSpawnInOrderAtMatchingPointsAndTheWinOpensWallsAndGate) {
  Build({{EnemyType::enemyA1, EnemyType::enemyA1, EnemyType::enemyA1, EnemyType::enemyA1},
         {EnemyType::range1, EnemyType::range1}});
  EXPECT_FALSE(gate->gameObject().activeSelf()) << "the gate waits for the win";
  EXPECT_FALSE(WallsUp());
  EXPECT_EQ(Warnings(), 0);

  HeroTo(10);
  EXPECT_TRUE(arena->hasRun);
  EXPECT_TRUE(WallsUp());
  EXPECT_TRUE(section->StopDetectWallSide);
  EXPECT_EQ(composer->deadZoneWidth, 2) << "the camera holds still over the arena";
  EXPECT_EQ(Warnings(), 1);

  // Four beetles 2 s apart, alternating between the two points that allow them.
  Seconds(6.5f);
  EXPECT_EQ(spawnedAt, (std::vector<float>{4, 16, 4, 16}));
  for (size_t i = 1; i < spawnFrame.size(); ++i) EXPECT_EQ(spawnFrame[i] - spawnFrame[i - 1], 120);
  KillAll();
  Seconds(1.4f);  // t = 8: the spawning has not ended yet
  EXPECT_EQ(Report("arenaTurnsCleared"), 0) << "the turn is not over while it still spawns";
  Seconds(1.2f);  // the first check, about a second after the spawning ended
  EXPECT_EQ(Report("arenaTurnsCleared"), 1);
  EXPECT_EQ(Warnings(), 1) << "the next turn follows after a pause";
  Seconds(3);
  EXPECT_EQ(Warnings(), 2) << "every turn is announced";
  Seconds(2.5f);
  // The spitter points continue after the last point used: x 10, then round to x 16.
  EXPECT_EQ(spawnedAt, (std::vector<float>{4, 16, 4, 16, 10, 16}));
  EXPECT_TRUE(WallsUp());
  KillAll();
  Seconds(1 + 2 + 1.1f + 3.1f);
  EXPECT_FALSE(WallsUp());
  EXPECT_TRUE(gate->gameObject().activeSelf());
  EXPECT_FALSE(section->StopDetectWallSide);
  EXPECT_EQ(composer->deadZoneWidth, 0) << "the camera follows again";
  EXPECT_EQ(Report("arenaTurnsCleared"), 2);
  EXPECT_EQ(Report("arenasCleared"), 1);
  EXPECT_TRUE(arena->Finished());
}

TEST_F(EnemyTurnTest, AnArenaEnteredTwiceFightsOnceAndItsWallsOpenExactlyOnce) {
  Build({{EnemyType::enemyA1, EnemyType::enemyA1, EnemyType::enemyA1}, {EnemyType::range1}});
  HeroTo(10);
  HeroTo(-10);
  HeroTo(10);
  EXPECT_EQ(Warnings(), 1);
  Seconds(5);
  // The three die in the same step: the turn is over once, the next one starts once.
  KillAll();
  Seconds(2 + 1.1f + 3.1f);
  EXPECT_EQ(Report("arenaTurnsCleared"), 1);
  EXPECT_EQ(Warnings(), 2);
  Seconds(0.5f);
  KillAll();
  Seconds(2 + 1.1f + 3.1f);
  EXPECT_TRUE(arena->Finished());
  EXPECT_EQ(wallOpenings, 1);
  // Walking through the finished arena again starts nothing and moves no wall.
  HeroTo(-10);
  HeroTo(10);
  Seconds(10);
  EXPECT_EQ(Warnings(), 2);
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(wallOpenings, 1);
  EXPECT_FALSE(WallsUp());
  EXPECT_EQ(Report("arenasCleared"), 1);
}

// After a loss the level empties the pool, which looks like a cleared turn: nothing may follow,
// whether the loss comes while the turn spawns or while its last check runs.
class EnemyTurnLossTest : public EnemyTurnTest, public testing::WithParamInterface<float> {};

TEST_P(EnemyTurnLossTest, ALossMidArenaStopsTheFight) {
  Build({{EnemyType::enemyA1, EnemyType::enemyA1}, {EnemyType::range1}});
  HeroTo(10);
  Seconds(GetParam());
  size_t spawnedBefore = seen.size();
  host->states.push_back(GameState::lose);
  world.Get<engine::SpawnService>().DespawnAll(kPool);
  Seconds(15);
  EXPECT_EQ(seen.size(), spawnedBefore) << "no enemy spawns behind the lose menu";
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(Report("arenaTurnsCleared"), 0);
  EXPECT_FALSE(gate->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(SecondsAfterTheHeroWalkedIn, EnemyTurnLossTest,
                         testing::Values(1.0f, 5.5f));

// A killed enemy goes back to the pool, and the pool may hand it to a placed marker while the turn
// runs: it fights there, not in the arena, and must not hold the turn open.
TEST_F(EnemyTurnTest, AnEnemyReusedFromThePoolElsewhereNoLongerCountsInTheTurn) {
  Build({{EnemyType::enemyA1}, {EnemyType::range1}});
  HeroTo(10);
  Step(2);
  ASSERT_EQ(InPlay().size(), 1u);
  engine::GameObject* beetle = &InPlay()[0]->gameObject();
  KillAll();
  engine::GameObject* reused =
      world.Get<engine::SpawnService>().Spawn(kPool, "test.grunt", {40, 0, 0});
  ASSERT_EQ(reused, beetle) << "the pool reuses the killed enemy";
  Seconds(2 + 1.2f);
  EXPECT_EQ(Report("arenaTurnsCleared"), 1);
  EXPECT_EQ(arena->EnemiesLeft(), 0);
}

TEST_F(EnemyTurnTest, AYoungSpawnedByATurnEnemyCountsInItsTurn) {
  Build({{EnemyType::enemyA1}, {EnemyType::range1}});
  HeroTo(10);
  Step(2);
  TestEnemy* motherEnemy = InPlay()[0];
  engine::GameObject* mother = &motherEnemy->gameObject();
  engine::GameObject* young =
      world.Get<engine::SpawnService>().Spawn(kPool, "test.young", {5, 3, 0});
  // As a mother's brood joins her line (EnemyBase::SpawnYoung).
  world.Get<Enemy::EnemyRoster>().Adopt(young->GetComponent<TestEnemy>()->LifeId(),
                                        motherEnemy->LifeId());
  EXPECT_EQ(arena->EnemiesLeft(), 2);
  world.Get<engine::SpawnService>().Despawn(mother);
  Seconds(2 + 2);
  EXPECT_EQ(Report("arenaTurnsCleared"), 0) << "the young still fights";
  world.Get<engine::SpawnService>().Despawn(young);
  Seconds(1.1f);
  EXPECT_EQ(Report("arenaTurnsCleared"), 1);
}

TEST_F(EnemyTurnTest, ABossEntryGoesThroughTheBossHookAndCountsInItsTurn) {
  std::vector<std::pair<EnemyType, glm::vec3>> asked;
  world.Get<TurnBossEntry>().spawnBoss = [&](EnemyType type, glm::vec3 at) {
    asked.emplace_back(type, at);
    return world.Get<engine::SpawnService>().Spawn(kPool, "test.young", at);
  };
  Build({{EnemyType::boss2}});
  HeroTo(10);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, EnemyType::boss2);
  EXPECT_EQ(asked[0].second, glm::vec3(10, 0, 0)) << "at the point that allows it";
  Seconds(4);
  EXPECT_EQ(arena->EnemiesLeft(), 1);
  EXPECT_FALSE(arena->Finished());
  KillAll();
  Seconds(1.1f + 3.1f);
  EXPECT_TRUE(arena->Finished());
}

TEST_F(EnemyTurnTest, AnArenaWithoutAGateOnlyLowersItsWalls) {
  Build({{EnemyType::range1}}, false);
  HeroTo(10);
  Step(2);
  KillAll();
  Seconds(2 + 1.1f + 3.1f);
  EXPECT_TRUE(arena->Finished());
  EXPECT_FALSE(WallsUp());
  EXPECT_EQ(wallOpenings, 1);
}

}  // namespace
}  // namespace Valdrin::Maps
