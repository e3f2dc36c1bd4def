/*
 * Checks the bookkeeping of the spawn pool with many copies of two templates in one pool. The
 * first test destroys idle copies directly and then spawns enough to use up what is left. The
 * second uses Tagged, which writes its id to a shared list when disabled, to see the order in
 * which DespawnAll visits copies.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/SpawnService.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

namespace {

class Tagged : public engine::Behaviour {
 public:
  void OnDisable() override {
    if (order) order->push_back(id);
  }
  int id = 0;
  // Null until a test sets it, so copies without a list can be disabled without recording
  // anything.
  std::vector<int>* order = nullptr;
};

struct SpawnServiceFixture : ::testing::Test {
  SpawnServiceFixture() {
    world.Get<engine::Templates>().Register("Bullet", [](engine::GameObject& root) { root.AddComponent<Tagged>(); });
    world.Get<engine::Templates>().Register("Coin", [](engine::GameObject& root) { root.AddComponent<Tagged>(); });
  }
  engine::World world;
  engine::SpawnService& spawn = world.Get<engine::SpawnService>();
};

TEST_F(SpawnServiceFixture, CopiesDestroyedBehindThePoolsBackAreNeverHandedOut) {
  std::vector<engine::Ref<engine::GameObject>> first;
  for (int i = 0; i < 200; ++i) first.emplace_back(spawn.Spawn("SpawnObj", "Bullet"));
  for (auto& ref : first) spawn.Despawn(ref.Get());
  // Destroys every second idle copy, leaving 100 of the 200 usable; the Tick lets the destruction
  // take effect before the pool is used again.
  for (size_t i = 0; i < first.size(); i += 2) world.Destroy(first[i].Get());
  world.Tick();
  spawn.Spawn("SpawnObj", "Coin");
  spawn.Despawn(spawn.Spawn("SpawnObj", "Coin"));

  std::set<engine::GameObject*> handedOut;
  for (int i = 0; i < 300; ++i) {
    engine::GameObject* bullet = spawn.Spawn("SpawnObj", "Bullet");
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->name, "Bullet") << "idle copies of another template are not reused";
    EXPECT_TRUE(bullet->activeSelf());
    handedOut.insert(bullet);
  }
  EXPECT_EQ(handedOut.size(), 300u);
  // The 300 bullets plus the coin left spawned make 301, and the one idle copy is the despawned
  // coin.
  EXPECT_EQ(spawn.SpawnedCount("SpawnObj"), 301);
  EXPECT_EQ(spawn.IdleCount("SpawnObj"), 1);
}

TEST_F(SpawnServiceFixture, DespawnAllWalksCopiesInTheOrderTheyWereBuilt) {
  std::vector<int> order;
  for (int i = 0; i < 50; ++i) {
    // Alternating templates shows that the order holds across the whole pool and not just within
    // one template.
    auto* tagged = spawn.Spawn("SpawnObj", i % 2 ? "Coin" : "Bullet")->GetComponent<Tagged>();
    tagged->id = i;
    tagged->order = &order;
  }
  spawn.DespawnAll("SpawnObj");
  std::vector<int> expected(50);
  for (int i = 0; i < 50; ++i) expected[static_cast<size_t>(i)] = i;
  EXPECT_EQ(order, expected);
}

}  // namespace
