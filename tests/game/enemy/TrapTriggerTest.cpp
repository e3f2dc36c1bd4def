/*
 * Walks tagged bodies in and out of one trap and counts the hits they receive. The fixture lays
 * the trap over x 0..6 and starts each walker outside at x -5; MoveTo sets a new position and runs
 * frames so that the trigger can react. Hits collect in the walker's own list, and the world's run
 * report gives a second count to compare with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/config/Layers.h"
#include "game/core/IGetHit.h"
#include "game/core/RunReport.h"
#include "game/enemy/TrapTrigger.h"
#include "game/level/SectionData.h"
#include "game/prefabs/ArenaTemplates.h"

namespace Valdrin::Enemy {
namespace {

// Whatever walks over the trap: it records the hits it takes.
class Walker : public engine::Behaviour, public IGetHit {
 public:
  void GetHit(int damage, const std::vector<EffectAttack>* effects,
              const std::string& cause) override {
    hits.push_back(damage);
    // The trap must send no effects and an empty cause; a hit carrying either fails whichever test
    // is running.
    EXPECT_EQ(effects, nullptr);
    EXPECT_EQ(cause, "");
  }
  std::vector<int> hits;
};

// A trap over x 0..6 built as the sections build it; walkers have moving bodies, as the hero has.
class TrapTriggerTest : public testing::Test {
 protected:
  void SetUp() override {
    world.time().deterministic = true;
    world.log().SetConsoleOutput(false);
    // Stays inactive until the collider, layer and trap parts are in place, then SetUp activates
    // it.
    engine::GameObject* trap = world.CreateObject("Trap-0", nullptr, false);
    Maps::TrapData data{{}, {{0, 0}, {6, 2}}, 12};
    // Centre of the rectangle (0, 0)..(6, 2), whose extent is the box size set below.
    trap->transform().SetPosition({3, 1, 0});
    trap->layer = Layers::Trigger;
    auto* area = trap->AddComponent<engine::BoxCollider>();
    area->size = {6, 2};
    area->isTrigger = true;
    Prefabs::ArenaTemplates::BuildTrap(*trap, data);
    trap->SetActive(true);
  }
  Walker* MakeWalker(const char* tag, float x) {
    engine::GameObject* o = world.CreateObject(tag);
    o->tag = tag;
    // Enemies get this layer too, so the two kinds of walker differ in tag and name, not in layer.
    o->layer = Layers::Player;
    o->transform().SetPosition({x, 1, 0});
    auto* body = o->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    o->AddComponent<engine::BoxCollider>()->size = {1, 2};
    return o->AddComponent<Walker>();
  }
  void MoveTo(Walker* w, float x) {
    w->transform().SetPosition({x, 1, 0});
    world.RunFrames(3);
  }

  engine::World world;
};

TEST_F(TrapTriggerTest, TheHeroIsHurtAtEachEntryButNotWhileItStays) {
  Walker* hero = MakeWalker("Player", -5);
  world.RunFrames(2);
  MoveTo(hero, 3);
  EXPECT_EQ(hero->hits, std::vector<int>{12});
  world.RunFrames(120);
  // The walker is 1 wide, so at 4.5 it covers 4..5 and has not left 0..6.
  MoveTo(hero, 4.5f);
  EXPECT_EQ(hero->hits, std::vector<int>{12}) << "standing in the spikes hurts only once";
  MoveTo(hero, 10);
  MoveTo(hero, 1);
  EXPECT_EQ(hero->hits, (std::vector<int>{12, 12})) << "a new step in bites again";
  EXPECT_EQ(ReportOf(world).Number("trapHits"), 2);
}

TEST_F(TrapTriggerTest, OnlyTheHeroIsHurt) {
  Walker* enemy = MakeWalker("Enemy", -5);
  world.RunFrames(2);
  MoveTo(enemy, 3);
  EXPECT_TRUE(enemy->hits.empty());
  EXPECT_EQ(ReportOf(world).Number("trapHits"), 0);
}

}  // namespace
}  // namespace Valdrin::Enemy
