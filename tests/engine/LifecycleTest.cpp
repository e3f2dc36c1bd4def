/*
 * Checks the order and timing of behaviour hooks, how activation and destruction spread through
 * the object tree, transform arithmetic, and systems created in the middle of a phase. Most
 * lifecycle tests attach a Probe, act on the world and compare the journal, clearing it between
 * steps to isolate what one action caused. A journal is declared before its world because the
 * world's teardown still runs hooks that write to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using engine::World;

namespace {

// Records every hook it receives into a shared journal.
class Probe : public engine::Behaviour {
 public:
  explicit Probe(std::vector<std::string>& journal, std::string id = "p")
      : journal_(journal), id_(std::move(id)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // Counted and not journaled, because the number of fixed steps in a frame varies and would make
  // the expected sequences depend on timing.
  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  int fixedUpdates = 0;

 private:
  // Entries read as id, dot, hook, for example p.Awake, so several probes can share one journal.
  void Note(const char* hook) { journal_.push_back(id_ + "." + hook); }
  // Held by reference: the vector must outlive the probe, including its OnDestroy.
  std::vector<std::string>& journal_;
  std::string id_;
};

using Journal = std::vector<std::string>;

TEST(Lifecycle, HooksRunInEngineOrder) {
  Journal j;  // outlives the world, whose teardown still reports OnDestroy
  World world;
  world.time().deterministic = true;
  auto* go = world.CreateObject("a");
  go->AddComponent<Probe>(j);
  // Awake and OnEnable run inside AddComponent on an active object, while Start waits for the next
  // tick.
  EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable"}));
  world.Tick();
  EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
  j.clear();
  world.Destroy(go);
  EXPECT_TRUE(j.empty()) << "destroy is deferred to the end of the frame";
  world.Tick();
  // The doomed object still gets its full update in this frame, then is disabled before it is
  // destroyed.
  EXPECT_EQ(j, (Journal{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(Lifecycle, AwakeWaitsForActivationAndDisableSkipsUpdates) {
  Journal j;
  World world;
  // The last argument creates the object inactive, which holds back the hooks of everything below
  // it.
  auto* parent = world.CreateObject("parent", nullptr, false);
  auto* child = world.CreateObject("child", parent);
  auto* probe = child->AddComponent<Probe>(j);
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  // Its own flag stays set; only the parent keeps it inactive.
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable"}));
  probe->SetEnabled(false);
  // Cleared after SetEnabled, which itself reports OnDisable.
  j.clear();
  world.Tick();
  EXPECT_TRUE(j.empty()) << "a disabled behaviour neither starts nor updates";
  probe->SetEnabled(true);
  world.Tick();
  // Awake is not repeated, and Start runs only now because the probe was disabled during the
  // earlier tick.
  EXPECT_EQ(j, (Journal{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST(Lifecycle, FixedUpdateRunsPerFixedStep) {
  Journal j;
  World world;
  world.time().deterministic = true;
  world.time().deterministicFrameTime = 0.05f;
  auto* probe = world.CreateObject("a")->AddComponent<Probe>(j);
  // A 0.05 s frame holds two and a half steps, so the remainder has to carry over: 4 * 0.05 / 0.02
  // = 10. Dropping it would give only 8.
  world.RunFrames(4);  // 0.2 s of 0.02 s steps
  EXPECT_EQ(probe->fixedUpdates, 10);
  world.time().timeScale = 0;
  world.RunFrames(4);
  EXPECT_EQ(probe->fixedUpdates, 10) << "no fixed steps while paused";
}

TEST(Lifecycle, DestroyTakesChildrenAndRefsGoNull) {
  Journal j;
  World world;
  auto* parent = world.CreateObject("parent");
  auto* child = world.CreateObject("child", parent);
  child->AddComponent<Probe>(j, "c");
  engine::Ref<engine::GameObject> childRef(child);
  engine::Ref<Probe> probeRef(child->GetComponent<Probe>());
  // Only the parent is named; the child and its probe must go with it.
  world.Destroy(parent);
  EXPECT_TRUE(childRef) << "still there until the frame ends";
  world.Tick();
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(j.back(), "c.OnDestroy");
}

TEST(Lifecycle, ComponentLookupsWalkTheHierarchy) {
  Journal j;
  World world;
  auto* root = world.CreateObject("root");
  auto* mid = world.CreateObject("mid", root);
  auto* leaf = world.CreateObject("leaf", mid);
  auto* probe = leaf->AddComponent<Probe>(j);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), probe);
  // The upward search begins at the object itself.
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), probe);
  // The probe is below root, and this search does not look down.
  EXPECT_EQ(root->GetComponentInParent<Probe>(), nullptr);
  mid->SetActive(false);
  // Leaf is still active by its own flag, but the inactive mid hides it from searches by default.
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  // Passing true includes inactive objects.
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), probe);
  EXPECT_EQ(world.FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(world.FindObjectOfType<Probe>(true), probe);
  EXPECT_EQ(root->transform().Find("mid/leaf"), &leaf->transform());
}

TEST(Lifecycle, ReparentingUnderInactiveParentDisables) {
  Journal j;
  World world;
  auto* hidden = world.CreateObject("hidden", nullptr, false);
  auto* go = world.CreateObject("go");
  go->AddComponent<Probe>(j);
  j.clear();
  // The object's own flag is untouched, yet the new parent makes it inactive, so it is disabled
  // but not destroyed.
  go->transform().SetParent(&hidden->transform());
  EXPECT_EQ(j, (Journal{"p.OnDisable"}));
  go->transform().SetParent(nullptr);
  EXPECT_EQ(j, (Journal{"p.OnDisable", "p.OnEnable"}));
}

TEST(Transform, WorldValuesFollowTheParentChain) {
  World world;
  auto* parent = world.CreateObject("parent");
  auto* child = world.CreateObject("child", parent);
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalRotation(90);
  parent->transform().SetLocalScale({2, 2, 1});
  child->transform().SetLocalPosition({1, 0, 0});
  glm::vec3 p = child->transform().Position();
  // Scale, then rotation, then translation: (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  child->transform().SetPosition({0, 0, 0});
  EXPECT_NEAR(child->transform().Position().x, 0, 1e-4);
  // The way back in reverse: (0, 0) less (10, 0) is (-10, 0), turned by -90 degrees it is (0, 10),
  // and halved it is (0, 5).
  EXPECT_NEAR(child->transform().LocalPosition().y, 5, 1e-4);
  child->transform().SetParent(nullptr);
  EXPECT_NEAR(child->transform().Position().x, 0, 1e-4);
  // Local scale was 1 under a parent of scale 2, so without the parent it must become 2.
  EXPECT_NEAR(child->transform().LocalScale().x, 2, 1e-4) << "world scale is kept";
}

TEST(Transform, SiblingOrder) {
  World world;
  auto* parent = world.CreateObject("parent");
  auto* a = world.CreateObject("a", parent);
  auto* b = world.CreateObject("b", parent);
  auto* c = world.CreateObject("c", parent);
  c->transform().SetAsFirstSibling();
  EXPECT_EQ(parent->transform().GetChild(0), &c->transform());
  // The order is now c, a, b.
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
  a->transform().SetAsLastSibling();
  // Moving a to the end closes the gap it left: c, b, a.
  EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
  EXPECT_EQ(a->transform().GetSiblingIndex(), 2);
}

}  // namespace

namespace {

// A system nobody asked for yet; counts its Animate calls.
struct LateSystem : engine::System {
  explicit LateSystem(engine::World&) {}
  // Sorts ahead of the system that creates it, so its insertion shifts the list that is being
  // walked.
  int Order() const override { return -1000; }
  void Animate() override { ++animated; }
  int animated = 0;
};

// Reads like a tween's completion callback that builds a level and so creates a system mid-phase.
struct CreatesSystemInAnimate : engine::System {
  explicit CreatesSystemInAnimate(engine::World& w) : world(w) {}
  void Animate() override {
    ++animated;
    // Creates the system on the first call; later calls find the existing one.
    world.Get<LateSystem>();
  }
  engine::World& world;
  int animated = 0;
};

TEST(SystemsTest, ASystemCreatedDuringAPhaseJoinsFromTheNextOneWithoutDisturbingTheWalk) {
  engine::World world;
  world.time().deterministic = true;
  auto& creator = world.Get<CreatesSystemInAnimate>();
  world.RunFrames(1);
  // TryGet does not create, so a result here proves that the Animate call made it.
  auto* late = world.TryGet<LateSystem>();
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->animated, 0);
  // The new system sorts in front of it; it must not be walked a second time.
  EXPECT_EQ(creator.animated, 1);
  world.RunFrames(2);
  EXPECT_EQ(late->animated, 2);
}

// Destroying another object from an OnDestroy hook finishes within the same frame, however long
// the chain.
class DestroysAnother : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> next;
  void OnDestroy() override {
    // The reference is null when unset or when its object is already gone, so the last link of a
    // chain does nothing.
    if (next) world().Destroy(next.Get());
  }
};

TEST(Lifecycle, ObjectsDestroyedFromOnDestroyAreGoneAfterThatFrame) {
  World world;
  world.time().deterministic = true;
  auto* first = world.CreateObject("first");
  auto* second = world.CreateObject("second");
  auto* third = world.CreateObject("third");
  first->AddComponent<DestroysAnother>()->next = second;
  second->AddComponent<DestroysAnother>()->next = third;
  // References, not raw pointers, because the objects are freed before the checks below.
  engine::Ref<engine::GameObject> a = first, b = second, c = third;
  world.Tick();
  // Only first is destroyed directly; second and third must follow through the hooks within the
  // one tick below.
  world.Destroy(first);
  world.Tick();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b) << "destroyed by first's OnDestroy";
  EXPECT_FALSE(c) << "destroyed by second's OnDestroy";
  EXPECT_EQ(world.ObjectCount(), 0u);
}

}  // namespace
