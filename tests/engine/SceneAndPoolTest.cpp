/*
 * Checks how scenes replace objects and how the spawn pool reuses them. The scene tests register
 * builder callbacks, request a load and tick the world, because a load takes effect during a frame
 * and not inside the call. The pool tests register a "Bullet" template whose Counter component
 * counts its lifecycle calls, then spawn and despawn copies and compare pointers, counters and
 * pool sizes. The last test joins the two halves by loading a scene while the pool holds copies.
 */
#include <gtest/gtest.h>

#include "engine/core/SpawnService.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

using engine::World;

namespace {

// Awake counts once for an object and OnEnable once per activation, so the pair tells a reused
// copy (1 and 2) from a newly built one (1 and 1).
class Counter : public engine::Behaviour {
 public:
  void Awake() override { ++awakes; }
  void OnEnable() override {
    ++enables;
    hp = 10;  // pooled objects reset themselves here
  }
  int awakes = 0, enables = 0, hp = 0;
};

TEST(Scenes, LoadReplacesSceneObjectsButKeepsSurvivors) {
  World world;
  int builds = 0;
  world.RegisterScene("Boot", [&](World& w) {
    ++builds;
    w.CreateObject("boot-object");
  });
  auto* manager = world.CreateObject("manager");
  world.DontDestroyOnLoad(manager);
  // Only the parent is marked to survive; the child must be kept because it hangs below it, as the
  // same object.
  auto* child = world.CreateObject("child-of-manager", manager);
  world.CreateObject("level-object");
  world.LoadScene("Boot");
  EXPECT_NE(world.Find("level-object"), nullptr) << "the load happens at the end of the frame";
  world.Tick();
  EXPECT_EQ(world.Find("level-object"), nullptr);
  EXPECT_EQ(world.Find("manager"), manager);
  EXPECT_EQ(world.Find("child-of-manager"), child);
  EXPECT_NE(world.Find("boot-object"), nullptr);
  EXPECT_EQ(world.ActiveScene(), "Boot");
  EXPECT_EQ(builds, 1);
}

TEST(Scenes, BackgroundLoadWaitsForActivation) {
  World world;
  world.RegisterScene("GamePlay", [](World& w) { w.CreateObject("level"); });
  auto load = world.LoadSceneAsync("GamePlay");
  // Set before any frame runs, since the load could otherwise activate the scene by itself. While
  // held back it stays at progress 0.9, however many frames pass.
  load->allowSceneActivation = false;
  world.RunFrames(5);
  EXPECT_FALSE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_EQ(world.Find("level"), nullptr);
  load->allowSceneActivation = true;
  world.Tick();
  EXPECT_TRUE(load->isDone);
  EXPECT_NE(world.Find("level"), nullptr);
}

TEST(Scenes, UnknownSceneIsReportedAndIgnored) {
  World world;
  // The capture is in place before the request, so the message is caught whether it is logged by
  // the call or by the Tick.
  engine::LogCapture log(world.log());
  world.CreateObject("keep");
  world.LoadScene("Nowhere");
  world.Tick();
  EXPECT_NE(world.Find("keep"), nullptr);
  EXPECT_TRUE(log.Contains("Scene 'Nowhere' is not registered"));
}

struct PoolFixture : ::testing::Test {
  PoolFixture() {
    world.Get<engine::Templates>().Register("Bullet", [](engine::GameObject& root) {
      root.AddComponent<Counter>();
      root.transform().SetLocalScale({2, 2, 1});
    });
  }
  World world;
  // Declared after world because members are initialised in declaration order and this one is
  // fetched from world.
  engine::SpawnService& spawn = world.Get<engine::SpawnService>();
};

TEST_F(PoolFixture, TemplatesAreBuiltInactiveThenPlacedAndActivated) {
  auto* obj = world.Get<engine::Templates>().Instantiate("Bullet", {3, 4, 0}, 45);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->name, "Bullet");
  EXPECT_TRUE(obj->activeInHierarchy());
  EXPECT_EQ(obj->GetComponent<Counter>()->awakes, 1);
  EXPECT_FLOAT_EQ(obj->transform().Position().x, 3);
  EXPECT_FLOAT_EQ(obj->transform().Rotation(), 45);
  engine::LogCapture log(world.log());
  EXPECT_EQ(world.Get<engine::Templates>().Instantiate("Missing"), nullptr);
  EXPECT_TRUE(log.Contains("Template 'Missing' is not registered"));
}

TEST_F(PoolFixture, DespawnedCopiesAreReusedAndReset) {
  auto* a = spawn.Spawn("SpawnObj", "Bullet", {1, 0, 0});
  // Leaves the copy in a used state, so the 10 read after the second spawn can only come from
  // OnEnable running again.
  a->GetComponent<Counter>()->hp = 3;
  EXPECT_EQ(spawn.SpawnedCount("SpawnObj"), 1);
  EXPECT_TRUE(spawn.Despawn(a));
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(spawn.SpawnedCount("SpawnObj"), 0);
  auto* b = spawn.Spawn("SpawnObj", "Bullet", {5, 0, 0});
  EXPECT_EQ(a, b);
  EXPECT_EQ(b->GetComponent<Counter>()->awakes, 1);
  EXPECT_EQ(b->GetComponent<Counter>()->enables, 2);
  EXPECT_EQ(b->GetComponent<Counter>()->hp, 10);
  EXPECT_FLOAT_EQ(b->transform().Position().x, 5);
  EXPECT_FALSE(spawn.Despawn(world.CreateObject("stranger")));
}

TEST_F(PoolFixture, DespawnAllAndSceneLoadsEmptyThePool) {
  auto* parent = world.CreateObject("parent");
  spawn.Spawn("SpawnObj", "Bullet");
  auto* underParent = spawn.Spawn("SpawnObj", "Bullet", {0, 0, 0}, 0, parent);
  EXPECT_EQ(underParent->transform().Parent(), &parent->transform());
  spawn.DespawnAll("SpawnObj");
  EXPECT_EQ(spawn.SpawnedCount("SpawnObj"), 0);
  EXPECT_EQ(spawn.IdleCount("SpawnObj"), 2);
  // An idle copy must leave its former parent, or destroying that parent would take pooled objects
  // with it.
  EXPECT_NE(underParent->transform().Parent(), &parent->transform());
  world.RegisterScene("Empty", [](World&) {});
  // This takes one of the two idle copies, so the load has one spawned and one idle copy to clear.
  spawn.Spawn("SpawnObj", "Bullet");
  world.LoadScene("Empty");
  world.Tick();
  EXPECT_EQ(spawn.SpawnedCount("SpawnObj"), 0);
  EXPECT_EQ(spawn.IdleCount("SpawnObj"), 0);
  EXPECT_NE(spawn.Spawn("SpawnObj", "Bullet"), nullptr);
}

}  // namespace
