/*
 * Checks that a singleton is created on first use, outlives scene loads and stays single when a
 * reloaded scene brings another one. Instance() takes no world argument, yet its result follows
 * the world alive at that moment, so the tests keep one world at a time. Two singleton bases from
 * different namespaces are probed, along with the helper that shortens type names.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/World.h"
#include "game/core/Singleton.h"

namespace Valdrin::Probe {

class GameManagerProbe : public Tessary::DesignPatterns::Singleton::Singleton<GameManagerProbe> {
 public:
  int awakes = 0;

 protected:
  // The base runs first because it settles whether this object is a duplicate; only then can the
  // counter leave duplicates out.
  void Awake() override {
    Singleton::Awake();
    if (!IsDuplicate()) ++awakes;
  }
};

class AdManagerProbe : public ThirdPartySDK::Utility::Singleton<AdManagerProbe> {};

template <class T>
struct Box {};

}  // namespace Valdrin::Probe

namespace {

using Valdrin::Probe::AdManagerProbe;
using Valdrin::Probe::GameManagerProbe;

int CountOf(engine::World& world) { return static_cast<int>(world.FindObjectsOfType<GameManagerProbe>(true).size()); }

TEST(Singleton, InstanceCreatesAnObjectNamedAfterTheClassThatSurvivesSceneLoads) {
  engine::World world;
  world.RegisterScene("Boot", [](engine::World&) {});
  GameManagerProbe* first = GameManagerProbe::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name, "GameManagerProbe");
  EXPECT_TRUE(world.SurvivesSceneLoads(&first->gameObject()));
  EXPECT_EQ(GameManagerProbe::Instance(), first);
  world.LoadScene("Boot");
  world.Tick();
  EXPECT_EQ(GameManagerProbe::Instance(), first);
  EXPECT_EQ(CountOf(world), 1);
  EXPECT_EQ(first->awakes, 1);
}

TEST(Singleton, ADuplicateBroughtByAReloadedSceneDestroysItself) {
  engine::World world;
  // Each load of this scene adds a new probe, which is what produces the duplicates below.
  world.RegisterScene("Boot", [](engine::World& w) { w.CreateObject("GameManager")->AddComponent<GameManagerProbe>(); });
  world.LoadScene("Boot");
  world.Tick();
  GameManagerProbe* original = GameManagerProbe::Instance();
  ASSERT_NE(original, nullptr);
  EXPECT_EQ(original->gameObject().name, "GameManager") << "the scene's instance is found, not a new one";
  // Repeated, so that a duplicate surviving one round would show up in the count of the next.
  for (int i = 0; i < 2; ++i) {
    world.LoadScene("Boot");
    world.Tick();  // the load builds the duplicate at the end of this frame
    world.Tick();  // and its deferred destroy runs at the end of the next
    EXPECT_EQ(CountOf(world), 1);
    EXPECT_EQ(GameManagerProbe::Instance(), original);
  }
}

TEST(Singleton, EachTypeAndEachWorldHasItsOwnInstance) {
  GameManagerProbe* fromFirstWorld = nullptr;
  {
    engine::World world;
    fromFirstWorld = GameManagerProbe::Instance();
    AdManagerProbe* ads = AdManagerProbe::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->gameObject().name, "AdManagerProbe");
    EXPECT_NE(static_cast<void*>(ads), static_cast<void*>(fromFirstWorld));
  }
  // The first world is destroyed by now and fromFirstWorld dangles, so the new instance is proved
  // by object counts and a fresh awake counter, not by comparing pointers.
  engine::World world;
  EXPECT_EQ(world.ObjectCount(), 0u);
  GameManagerProbe* fresh = GameManagerProbe::Instance();
  EXPECT_EQ(world.ObjectCount(), 1u);
  EXPECT_EQ(fresh->awakes, 1);
}

TEST(Singleton, ShortTypeNames) {
  using Tessary::Utilities::ShortTypeName;
  EXPECT_EQ(ShortTypeName(typeid(GameManagerProbe)), "GameManagerProbe");
  // Both the namespaces and the template arguments are dropped, including the nested ones of the
  // map.
  EXPECT_EQ(ShortTypeName(typeid(Valdrin::Probe::Box<std::map<int, int>>)), "Box");
  EXPECT_EQ(ShortTypeName(typeid(int)), "int");
}

}  // namespace
