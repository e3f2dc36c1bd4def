#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

// What the engine remembers between look-ups (world matrices, component casts, services) must
// give what a fresh look-up gives, whatever changed in between.
namespace {

using engine::World;

glm::vec3 WorldPoint(const engine::Transform& t) {
  return t.Position();
}

TEST(LookupCache, AWorldMatrixFollowsEveryChangeUpTheChain) {
  World world;
  auto* root = world.CreateObject("root");
  auto* mid = world.CreateObject("mid", root);
  auto* leaf = world.CreateObject("leaf", mid);
  leaf->transform().SetLocalPosition({1, 0, 0});
  EXPECT_NEAR(WorldPoint(leaf->transform()).x, 1, 1e-5);

  // Each change after the leaf's matrix was worked out shows in it.
  root->transform().SetLocalPosition({10, 0, 0});
  EXPECT_NEAR(WorldPoint(leaf->transform()).x, 11, 1e-5);
  mid->transform().SetLocalRotation(90);
  EXPECT_NEAR(WorldPoint(leaf->transform()).x, 10, 1e-5);
  EXPECT_NEAR(WorldPoint(leaf->transform()).y, 1, 1e-5);
  root->transform().SetLocalScale({3, 3, 1});
  EXPECT_NEAR(WorldPoint(leaf->transform()).y, 3, 1e-5);

  // A new parent, and a child made under an object already in place.
  auto* other = world.CreateObject("other");
  other->transform().SetLocalPosition({0, 100, 0});
  leaf->transform().SetParent(&other->transform(), false);
  EXPECT_NEAR(WorldPoint(leaf->transform()).x, 1, 1e-5);
  EXPECT_NEAR(WorldPoint(leaf->transform()).y, 100, 1e-5);
  auto* late = world.CreateObject("late", leaf);
  EXPECT_NEAR(WorldPoint(late->transform()).x, 1, 1e-5);
  EXPECT_NEAR(WorldPoint(late->transform()).y, 100, 1e-5);
  other->transform().SetLocalPosition({0, 0, 0});
  EXPECT_NEAR(WorldPoint(late->transform()).y, 0, 1e-5);
}

struct Hittable {
  virtual ~Hittable() = default;
  virtual int Hits() const = 0;
};
struct Marked {
  virtual ~Marked() = default;
  int mark = 7;
};
// The interface sits at a different place in each class, so a remembered cast must not carry
// one class's offset over to the other.
struct First : engine::Behaviour, Hittable {
  int Hits() const override { return 1; }
};
struct Second : engine::Behaviour, Marked, Hittable {
  int Hits() const override { return 2; }
};
struct Plain : engine::Behaviour {};
struct Derived : First {
  int Hits() const override { return 3; }
};

TEST(LookupCache, ComponentLookupsCastEachKindOfComponentRightEveryTime) {
  World world;
  auto* a = world.CreateObject("a");
  auto* b = world.CreateObject("b");
  a->AddComponent<Plain>();
  auto* first = a->AddComponent<First>();
  auto* second = b->AddComponent<Second>();
  b->AddComponent<Derived>();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first look" : "remembered");
    EXPECT_EQ(a->GetComponent<Hittable>(), static_cast<Hittable*>(first));
    EXPECT_EQ(a->GetComponent<Hittable>()->Hits(), 1);
    EXPECT_EQ(b->GetComponent<Hittable>(), static_cast<Hittable*>(second));
    EXPECT_EQ(b->GetComponent<Hittable>()->Hits(), 2);
    EXPECT_EQ(b->GetComponent<Marked>()->mark, 7);
    EXPECT_EQ(a->GetComponent<Marked>(), nullptr);
    EXPECT_EQ(b->GetComponent<Plain>(), nullptr);
    ASSERT_EQ(b->GetComponents<First>().size(), 1u) << "a subclass is its base too";
    EXPECT_EQ(b->GetComponents<First>()[0]->Hits(), 3);
    EXPECT_EQ(world.FindObjectsOfType<Hittable>().size(), 3u);
    EXPECT_EQ(a->GetComponent<engine::Behaviour>(), a->Components()[0].get());
  }
}

struct Tally : engine::Service {
  explicit Tally(World&) {}
  int count = 0;
};
// Services are destroyed newest first; each looks the other up as it goes.
struct Later;
struct Earlier : engine::Service {
  explicit Earlier(World& w) : world(w) {}
  ~Earlier() override;
  World& world;
  static inline bool sawLater = true;
};
struct Later : engine::Service {
  explicit Later(World& w) : world(w) {}
  ~Later() override { sawEarlier = world.TryGet<Earlier>() != nullptr; }
  World& world;
  static inline bool sawEarlier = false;
};
Earlier::~Earlier() {
  sawLater = world.TryGet<Later>() != nullptr;
}

TEST(LookupCache, ServicesBelongToTheirWorldAndGoWithIt) {
  World one;
  EXPECT_EQ(one.TryGet<Tally>(), nullptr);
  one.Get<Tally>().count = 1;
  {
    World two;
    EXPECT_EQ(two.TryGet<Tally>(), nullptr) << "another world's service";
    two.Get<Tally>().count = 2;
    EXPECT_EQ(one.Get<Tally>().count, 1);
  }
  // A provided service replaces the one made on first use.
  auto replacement = std::make_unique<Tally>(one);
  replacement->count = 5;
  one.Provide(std::move(replacement));
  EXPECT_EQ(one.Get<Tally>().count, 5);
  EXPECT_EQ(one.TryGet<Tally>()->count, 5);

  {
    World three;
    three.Get<Earlier>();
    three.Get<Later>();
  }
  EXPECT_TRUE(Later::sawEarlier);
  EXPECT_FALSE(Earlier::sawLater) << "a destroyed service is gone";
}

}  // namespace
