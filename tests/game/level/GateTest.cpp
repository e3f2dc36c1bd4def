/*
 * Exercises both directions of a gate crossing. With the crossing flag raised, a gate holds the
 * hero at its inner mark, walks it to the outer mark and gives control back; touching a gate does
 * the reverse, walking the hero in and then posting the next section or, at the level's end, a
 * win. The flag lives in the fixture's bridge, which all gates of a test share. Tests set the flag
 * and make the hero before the gate, then step time and look at the hero's position, its recorded
 * calls, the posted crossings and the host's states.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/EventDispatcher.h"
#include "game/level/Gate.h"
#include "tests/game/level/TestHero.h"
#include "tests/game/level/TestHost.h"

namespace Valdrin::Enviroments {
namespace {

using Tessary::DesignPatterns::Observers::EventCallback;
using Tessary::DesignPatterns::Observers::EventDispatcher;

// A gate at x 10 whose walk-out ends at x 16, the shared crossing flag and an event bus.
class GateTest : public testing::Test {
 protected:
  void SetUp() override {
    world.time().deterministic = true;
    bus = world.CreateObject("GameCore")->AddComponent<EventDispatcher>();
    host = Maps::Testing::MakeHost(world);
    bus->RegisterListener(EventID::crossGate,
                          EventCallback::From([this](engine::Component*, const std::any& p) {
                            crossings.push_back(std::any_cast<int>(p));
                          }));
  }
  // Pass false for active to change more fields before the gate wakes; the test must then activate
  // the object itself.
  Gate* MakeGate(float x, bool active = true) {
    // Created inactive because the marks, effect and bridge are assigned only after the Gate
    // component is added.
    auto* o = world.CreateObject("Gate", nullptr, false);
    o->transform().SetPosition({x, 0, 0});
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    auto* in = world.CreateObject("In", o);
    in->transform().SetPosition({x, 0, 0});
    auto* out = world.CreateObject("Out", o);
    out->transform().SetPosition({x + 6, 0, 0});
    // The effect starts switched off, so finding it on later shows that the gate turned it on.
    auto* fx = world.CreateObject("Fx", o);
    fx->SetActive(false);
    auto* gate = o->AddComponent<Gate>();
    gate->posPlayerIn = in;
    gate->posPlayerOut = out;
    gate->fxGate = fx;
    gate->gateBridge = &bridge;
    gate->nextSection = 2;
    if (active) o->SetActive(true);
    return gate;
  }
  // Counts 60 frames to the second. The added half rounds to the nearest frame, so a float product
  // just under 54 still gives 54.
  void Seconds(float s) { world.RunFrames(static_cast<int>(s * 60 + 0.5f)); }
  // Needs a hero made by the test first, since the pointer starts out null.
  glm::vec3 HeroAt() const { return hero->transform().Position(); }

  engine::World world;
  EventDispatcher* bus = nullptr;
  Maps::Testing::TestHost* host = nullptr;
  Maps::Testing::TestHero* hero = nullptr;
  Datas::GateBridge bridge;
  std::vector<int> crossings;
};

TEST_F(GateTest, EntryGateWalksTheHeroOutAfterOneSecond) {
  bridge.crossGate = true;
  // Far from both marks, so a hero found at x 10 or 16 was moved there by the gate.
  hero = Maps::Testing::MakeHero(world, {3000, 3000, 0});
  Gate* gate = MakeGate(10);
  Seconds(0.9f);
  // Not left where it stood in the last section (that spot may be solid ground here): it waits
  // behind the door.
  EXPECT_EQ(HeroAt(), glm::vec3(10, 0, 0));
  EXPECT_FALSE(hero->actionEnabled);
  // Now 1.1 s in total: the one-second wait has ended and the walk has run for only a few frames,
  // hence the tolerance of one unit below.
  Seconds(0.2f);
  EXPECT_FALSE(bridge.crossGate);
  EXPECT_FALSE(hero->actionEnabled);
  EXPECT_NEAR(HeroAt().x, 10, 1.0f) << "placed inside the gate, then walking out";
  EXPECT_NE(std::find(hero->calls.begin(), hero->calls.end(), "PlayAnimation run loop"),
            hero->calls.end())
      << "runs out facing right, towards the out point";
  // At 3.2 s the walk is over, so the position must match the out mark exactly.
  Seconds(2.1f);
  EXPECT_EQ(HeroAt(), glm::vec3(16, 0, 0));
  EXPECT_TRUE(hero->actionEnabled);
  EXPECT_TRUE(gate->fxGate->activeSelf());
  EXPECT_TRUE(gate->coll->enabled());
}

// The marks are where the feet go: a hero whose root is above its feet stands on them, not in the
// ground below.
TEST_F(GateTest, TheHeroWalksWithItsFeetOnTheMarks) {
  bridge.crossGate = true;
  hero = Maps::Testing::MakeHero(world, {3000, 3000, 0});
  hero->feet = {0, -4, 0};
  MakeGate(10);
  Seconds(0.5f);
  // The root goes to the mark's height minus the feet offset: 0 - (-4) = 4. The same holds at the
  // out mark.
  EXPECT_EQ(HeroAt(), glm::vec3(10, 4, 0));
  Seconds(2.7f);
  EXPECT_EQ(HeroAt(), glm::vec3(16, 4, 0)) << "walked out";
}

TEST_F(GateTest, WaitsUntilTheHeroHasLoaded) {
  bridge.crossGate = true;
  hero = Maps::Testing::MakeHero(world, {3000, 3000, 0});
  hero->loadDone = false;
  MakeGate(10);
  // Far longer than the usual one-second wait, so only the missing load can be holding the hero
  // back. Once loadDone is set, six frames are enough to place it.
  Seconds(3);
  EXPECT_EQ(HeroAt(), glm::vec3(3000, 3000, 0));
  hero->loadDone = true;
  Seconds(0.1f);
  EXPECT_NEAR(HeroAt().x, 10, 1.0f);
}

// The flag is not raised here, so the gate must neither move nor animate the hero, even after four
// seconds.
TEST_F(GateTest, WithoutACrossingTheHeroStaysWhereItIs) {
  hero = Maps::Testing::MakeHero(world, {40, 0, 0});
  MakeGate(10);
  Seconds(4);
  EXPECT_EQ(HeroAt(), glm::vec3(40, 0, 0));
  EXPECT_TRUE(hero->calls.empty());
}

TEST_F(GateTest, OnlyOneGateOfASectionBringsTheHeroIn) {
  bridge.crossGate = true;
  hero = Maps::Testing::MakeHero(world, {3000, 3000, 0});
  MakeGate(10);
  // Both gates see the same raised flag. Had this one acted, the hero would end at x 86, and a
  // second walk-out would add another EnableAction call.
  MakeGate(80);
  Seconds(4);
  EXPECT_EQ(HeroAt(), glm::vec3(16, 0, 0));
  EXPECT_EQ(std::count(hero->calls.begin(), hero->calls.end(), "EnableAction"), 1);
}

TEST_F(GateTest, HideOnOutGateClosesBehindTheHero) {
  bridge.crossGate = true;
  hero = Maps::Testing::MakeHero(world, {3000, 3000, 0});
  // Kept inactive so that hideOnOut is set before the gate starts its walk-out.
  Gate* gate = MakeGate(10, false);
  gate->hideOnOut = true;
  gate->gameObject().SetActive(true);
  Seconds(4);
  EXPECT_EQ(HeroAt(), glm::vec3(16, 0, 0));
  EXPECT_FALSE(gate->coll->enabled()) << "the hero can no longer enter it";
  EXPECT_FALSE(gate->fxGate->activeSelf());
}

TEST_F(GateTest, EnteringAGatePostsTheCrossingWhenTheWalkInEnds) {
  // The hero stands to the right of the gate at x 10, so walking in means running left, which is
  // the flipped animation.
  hero = Maps::Testing::MakeHero(world, {13, 0, 0});
  Gate* gate = MakeGate(10);
  world.Tick();
  auto* heroCollider = hero->gameObject().AddComponent<engine::BoxCollider>();
  // The handler is called directly, so the test does not depend on the physics step finding the
  // contact.
  gate->OnTriggerEnter(*heroCollider);
  EXPECT_TRUE(bridge.crossGate);
  EXPECT_FALSE(hero->actionEnabled);
  EXPECT_EQ(hero->calls.back(), "PlayAnimation run loop flip")
      << "faces left, into the gate from its out side";
  Seconds(0.4f);
  EXPECT_TRUE(crossings.empty());
  // The crossing is posted between frame 24 and frame 36 after the contact. Its value is the
  // gate's nextSection, 2.
  Seconds(0.2f);
  EXPECT_EQ(crossings, std::vector<int>{2});
  EXPECT_EQ(HeroAt(), glm::vec3(10, 0, 0));
  EXPECT_TRUE(host->states.empty());
}

TEST_F(GateTest, LastGateWinsHalfASecondLaterWithoutACrossing) {
  hero = Maps::Testing::MakeHero(world, {12, 0, 0});
  Gate* gate = MakeGate(10);
  // This makes the same walk-in end in a win state instead of a posted section number.
  gate->endLevel = true;
  world.Tick();
  auto* heroCollider = hero->gameObject().AddComponent<engine::BoxCollider>();
  gate->OnTriggerEnter(*heroCollider);
  Seconds(0.4f);
  EXPECT_TRUE(host->states.empty());
  Seconds(0.2f);
  EXPECT_EQ(host->states, std::vector<GameState>{GameState::win});
  EXPECT_TRUE(crossings.empty());
}

TEST_F(GateTest, OnlyTheHeroOpensAGate) {
  hero = Maps::Testing::MakeHero(world, {12, 0, 0});
  Gate* gate = MakeGate(10);
  world.Tick();
  auto* stranger = world.CreateObject("Barrel")->AddComponent<engine::BoxCollider>();
  gate->OnTriggerEnter(*stranger);
  // A hero's contact has posted within 0.6 s, so an empty list after a full second is not just a
  // matter of waiting too briefly.
  Seconds(1);
  EXPECT_FALSE(bridge.crossGate);
  EXPECT_TRUE(crossings.empty());
}

}  // namespace
TEST_F(GateTest, ASecondContactDuringTheWalkInPostsNoSecondCrossing) {
  hero = Maps::Testing::MakeHero(world, {13, 0, 0});
  Gate* gate = MakeGate(10);
  world.Tick();
  auto* heroCollider = hero->gameObject().AddComponent<engine::BoxCollider>();
  gate->OnTriggerEnter(*heroCollider);
  // Fifteen frames in, the walk is still under way: the crossing is not yet posted at frame 24.
  Seconds(0.25f);
  gate->OnTriggerEnter(*heroCollider);  // the hero's body touches the trigger again on the way in
  // Long enough for a second walk-in, had one started, to post its own crossing.
  Seconds(1);
  EXPECT_EQ(crossings, std::vector<int>{2});
}

}  // namespace Valdrin::Enviroments
