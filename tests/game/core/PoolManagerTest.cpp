/*
 * Checks a pool manager that fills pools from named templates, hands copies out and takes them
 * back. The fixture builds the manager inactive, so a test can change its settings first, then
 * activate it and fill the pools either by running a frame or by calling InstantiatePool directly.
 * Copies are then followed through Spawn, Release, the release broadcast and CleanupPool, with the
 * idle count, the parent and the world's object count as evidence. Problems are expected as log
 * lines, which the fixture captures.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "game/core/PoolManager.h"

using Tessary::DesignPatterns::ObjectPool::PooledObject;
using Tessary::DesignPatterns::ObjectPool::PoolItem;
using Tessary::DesignPatterns::ObjectPool::PoolManager;

namespace {

// Counts its enable and disable callbacks, so a test can tell a copy that was really switched off
// from one that was merely inactive already.
class Coin : public engine::Behaviour {
 public:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  int enables = 0, disables = 0;
};

struct PoolManagerFixture : ::testing::Test {
  PoolManagerFixture() {
    world.log().SetConsoleOutput(false);
    world.Get<engine::Templates>().Register("Coin", [](engine::GameObject& root) { root.AddComponent<Coin>(); });
    world.Get<engine::Templates>().Register("Bullet", [](engine::GameObject&) {});
    // Built inactive so the fixture decides when the pools fill.
    managerObject = world.CreateObject("Pools", nullptr, false);
    manager = managerObject->AddComponent<PoolManager>();
    // Three coins and one bullet make four copies, the number behind the broadcast list sizes in
    // the tests below.
    manager->poolableObjects = {{"Coin", 3}, {"Bullet", 1}};
  }
  // Looks at direct children of the manager only, so a copy spawned under another parent is not in
  // the result.
  std::vector<engine::GameObject*> Children(std::string_view name) const {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* t : managerObject->transform().Children())
      if (t->gameObject().name == name) out.push_back(&t->gameObject());
    return out;
  }

  engine::World world;
  // Depends on world being built first, so it has to stay below it.
  engine::LogCapture captured{world.log()};
  engine::GameObject* managerObject;
  PoolManager* manager;
};

TEST_F(PoolManagerFixture, FirstFrameBuildsInactiveCopiesUnderTheManager) {
  managerObject->SetActive(true);
  // Activation alone is not relied on: the pools are filled by the manager's Start, which runs in
  // this frame.
  world.Tick();
  ASSERT_TRUE(manager->IsReady);
  auto coins = Children("Coin");
  ASSERT_EQ(coins.size(), 3u);
  for (engine::GameObject* coin : coins) {
    EXPECT_FALSE(coin->activeSelf());
    auto* pooled = coin->GetComponent<PooledObject>();
    ASSERT_NE(pooled, nullptr);
    EXPECT_TRUE(pooled->IsRelease);
    EXPECT_EQ(pooled->Id, "Coin");
    EXPECT_EQ(pooled->pool(), manager->FindPool("Coin"));
  }
  EXPECT_EQ(manager->FindPool("Coin")->CountInactive(), 3);
  EXPECT_EQ(Children("Bullet").size(), 1u);
  EXPECT_EQ(manager->Pool().size(), 2u);
}

TEST_F(PoolManagerFixture, SpawnReusesCopiesAndUnknownIdsGiveNone) {
  managerObject->SetActive(true);
  manager->InstantiatePool();
  // Taken after the pools are filled, so any later growth comes from the holder or from a copy
  // built on demand.
  size_t objects = world.ObjectCount();
  EXPECT_EQ(manager->Spawn("Gem", {0, 0, 0}, 0), nullptr);
  EXPECT_EQ(manager->Spawn("Gem", nullptr), nullptr);

  engine::GameObject* holder = world.CreateObject("holder");
  engine::GameObject* a = manager->Spawn("Coin", {4, 5, 0}, 90);
  engine::GameObject* b = manager->Spawn("Coin", holder);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform().Position(), glm::vec3(4, 5, 0));
  EXPECT_FLOAT_EQ(a->transform().Rotation(), 90);
  EXPECT_EQ(b->transform().Parent(), &holder->transform());
  EXPECT_FALSE(a->GetComponent<PooledObject>()->IsRelease);
  EXPECT_EQ(world.ObjectCount(), objects + 1) << "only the holder is new";

  // Two of the three coins are already out. This call takes the last idle one and the next finds
  // the pool empty, so the total grows by the holder and one new coin.
  manager->Spawn("Coin", nullptr);
  manager->Spawn("Coin", nullptr);
  EXPECT_EQ(world.ObjectCount(), objects + 2) << "the fourth coin is built on demand";
}

TEST_F(PoolManagerFixture, ReleasingTwiceReturnsEachCopyOnce) {
  managerObject->SetActive(true);
  manager->InstantiatePool();
  engine::GameObject* holder = world.CreateObject("holder");
  engine::GameObject* a = manager->Spawn("Coin", holder);
  engine::GameObject* b = manager->Spawn("Coin", {1, 1, 0}, 0);
  // Two coins are out, so exactly one is still idle. Its disable count is remembered to show that
  // the broadcast leaves idle copies alone.
  Coin* idle = nullptr;
  for (engine::GameObject* coin : Children("Coin"))
    if (!coin->activeSelf()) idle = coin->GetComponent<Coin>();
  ASSERT_NE(idle, nullptr);
  int idleDisables = idle->disables;

  manager->ReleasePooledObject();
  manager->ReleasePooledObject();
  for (engine::GameObject* coin : {a, b}) {
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coin->transform().Parent(), &managerObject->transform());
    EXPECT_EQ(coin->GetComponent<Coin>()->disables, 2) << "once after pre-creation, once now";
  }
  EXPECT_EQ(idle->disables, idleDisables);
  EXPECT_EQ(manager->FindPool("Coin")->CountInactive(), 3);
  // Releasing by broadcast twice logs no error, unlike calling Release twice on a single copy.
  EXPECT_TRUE(captured.Lines().empty());

  // A set drops repeated pointers, so a copy stored twice in the pool would be handed out twice
  // and leave fewer than three entries.
  std::set<engine::GameObject*> handedOut;
  for (int i = 0; i < 3; ++i) handedOut.insert(manager->Spawn("Coin", nullptr));
  EXPECT_EQ(handedOut.size(), 3u) << "no copy sits in the pool twice";
}

TEST_F(PoolManagerFixture, ReleasingACopyAlreadyInThePoolIsAnError) {
  managerObject->SetActive(true);
  manager->InstantiatePool();
  engine::GameObject* coin = manager->Spawn("Coin", nullptr);
  auto* pooled = coin->GetComponent<PooledObject>();
  pooled->Release();
  pooled->Release();
  EXPECT_EQ(captured.Count("Trying to release an object that has already been released to the pool: Coin"), 1u);
  EXPECT_EQ(manager->FindPool("Coin")->CountInactive(), 3);

  // Switching the check off silences only the message: the line count stays at 1, and the idle
  // count stays at 3, so the copy is still not stored a second time.
  manager->collectionChecks = false;
  pooled->Release();
  EXPECT_EQ(captured.Lines().size(), 1u);
  EXPECT_EQ(manager->FindPool("Coin")->CountInactive(), 3);
}

TEST_F(PoolManagerFixture, BadItemsAreReportedAndSkipped) {
  // An empty name, an unregistered name, a good item and a repeat of it. The first Coin entry
  // wins, so one coin is built, not 4 or 5, and the bad items do not stop the manager from
  // becoming ready.
  manager->poolableObjects = {{"", 2}, {"Ghost", 2}, {"Coin", 1}, {"Coin", 4}};
  managerObject->SetActive(true);
  manager->InstantiatePool();
  EXPECT_TRUE(captured.Contains("PoolManager 'Pools': a pool item has no template"));
  EXPECT_TRUE(captured.Contains("PoolManager 'Pools': pool item template 'Ghost' is not registered"));
  EXPECT_TRUE(captured.Contains("PoolManager 'Pools': pool item template 'Coin' is listed twice"));
  EXPECT_EQ(Children("Coin").size(), 1u);
  EXPECT_TRUE(manager->IsReady);
}

TEST_F(PoolManagerFixture, ThePoolKeepsAtMostMaxPoolSizeIdleCopies) {
  // Three coins are requested but only two may stay idle. The surplus one is gone after the frame
  // and has no entry in the release list either.
  manager->maxPoolSize = 2;
  managerObject->SetActive(true);
  manager->InstantiatePool();
  world.Tick();
  EXPECT_EQ(Children("Coin").size(), 2u);
  EXPECT_EQ(manager->FindPool("Coin")->CountInactive(), 2);
  EXPECT_EQ(manager->OnRelease.size(), 3u) << "two coins and the bullet";
}

TEST_F(PoolManagerFixture, CleanupDestroysEveryCopyAndForgetsThePools) {
  managerObject->SetActive(true);
  world.Tick();  // Start builds the pools
  engine::GameObject* holder = world.CreateObject("holder");
  // Spawned under a foreign parent, so cleanup cannot find it by walking the manager's children.
  // The Ref turns false once the object is destroyed, where a raw pointer would dangle.
  engine::Ref<engine::GameObject> out = manager->Spawn("Coin", holder);
  manager->CleanupPool(true);
  EXPECT_FALSE(manager->IsReady);
  EXPECT_TRUE(manager->Pool().empty());
  EXPECT_EQ(manager->Spawn("Coin", nullptr), nullptr);
  // Destroyed objects go away at the end of a frame, so the Ref and the child count are checked
  // only after this one.
  world.Tick();
  EXPECT_FALSE(out);
  EXPECT_EQ(managerObject->transform().ChildCount(), 0);
  EXPECT_TRUE(manager->OnCleanup.empty());

  manager->InstantiatePool();
  EXPECT_EQ(Children("Coin").size(), 3u) << "the pools can be built again";
}

TEST_F(PoolManagerFixture, ADestroyedCopyLeavesTheBroadcasts) {
  managerObject->SetActive(true);
  manager->InstantiatePool();
  engine::GameObject* coin = manager->Spawn("Coin", nullptr);
  world.Destroy(coin);
  world.Tick();
  // Four copies existed and one was destroyed while out, so each list keeps three entries and the
  // broadcast below cannot call into a dead object.
  EXPECT_EQ(manager->OnRelease.size(), 3u);
  EXPECT_EQ(manager->OnCleanup.size(), 3u);
  manager->ReleasePooledObject();
  // The destroyed coin never comes back, which leaves the two that were idle all along.
  EXPECT_EQ(manager->FindPool("Coin")->CountInactive(), 2);
  EXPECT_NE(manager->Spawn("Coin", nullptr), nullptr);
}

}  // namespace
