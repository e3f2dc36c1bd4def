/*
 * Exercises the event bus with listeners that write their tag to a shared list, so the order and
 * number of calls can be compared in one step. A test registers callbacks, posts an event and then
 * checks that list, the listener counts and the captured log. Some listeners throw, change the bus
 * while it is posting or lose their object, which pins how a post behaves when its list changes
 * under it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/core/EventDispatcher.h"

using Tessary::DesignPatterns::Observers::EventCallback;
using Tessary::DesignPatterns::Observers::EventDispatcher;

namespace {

// Its methods are callbacks that misbehave in different ways. They use log and bus without a
// check, so listeners have to come from MakeListener, which sets both.
class Listener : public engine::Behaviour {
 public:
  void OnEvent(engine::Component*, const std::any& param) {
    log->push_back(tag);
    // The cast throws if the payload is not an int. Without a payload, received keeps its last
    // value, at first -1.
    if (param.has_value()) received = std::any_cast<int>(param);
  }
  void Throws(engine::Component*, const std::any&) {
    // Logged before the throw, so the list proves that the failing listener was reached.
    log->push_back(tag + "!");
    throw std::runtime_error("listener broke");
  }
  void RegistersAnother(engine::Component*, const std::any&) {
    log->push_back(tag);
    // Adds one more registration on every call, so the list grows with each post.
    bus->RegisterListener(EventID::revive, Callback(&Listener::OnEvent));
  }
  void RemovesItself(engine::Component*, const std::any&) {
    log->push_back(tag);
    bus->RemoveListener(EventID::revive, Callback(&Listener::RemovesItself));
  }
  void ClearsAll(engine::Component*, const std::any&) {
    log->push_back(tag);
    bus->ClearAllListener();
  }
  // Two callbacks bound to the same object and method compare equal. Removal depends on this, as
  // tests pass a newly made callback and not the registered one.
  EventCallback Callback(void (Listener::*method)(engine::Component*, const std::any&)) {
    return EventCallback::Bind(this, method);
  }

  std::string tag;
  std::vector<std::string>* log = nullptr;
  EventDispatcher* bus = nullptr;
  int received = -1;
};

struct EventDispatcherFixture : ::testing::Test {
  EventDispatcherFixture() {
    world.log().SetConsoleOutput(false);
    bus = world.CreateObject("EventDispatcher")->AddComponent<EventDispatcher>();
  }
  Listener* MakeListener(const std::string& tag) {
    // Each listener gets its own object, so a test can destroy one without touching the others.
    auto* l = world.CreateObject("listener " + tag)->AddComponent<Listener>();
    l->tag = tag;
    l->log = &calls;
    l->bus = bus;
    return l;
  }
  EventCallback On(Listener* l) { return l->Callback(&Listener::OnEvent); }

  engine::World world;
  engine::LogCapture captured{world.log()};
  EventDispatcher* bus;
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// Posting or removing on an event nobody listens to warns and goes on, and neither call leaves an
// entry behind.
TEST_F(EventDispatcherFixture, PostWithoutListenerWarnsWithTheEventName) {
  bus->PostEvent(EventID::reloadTutorialTrigger);
  bus->RemoveListener(EventID::crossGate, On(MakeListener("a")));
  ASSERT_EQ(captured.Lines().size(), 2u);
  EXPECT_EQ(captured.Lines()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(captured.Lines()[0].text, "PostEvent, event : reloadTutorialTrigger, no listener for this event");
  EXPECT_EQ(captured.Lines()[1].text, "RemoveListener, event : crossGate, no listener for this event");
  EXPECT_EQ(bus->ListenerCount(), 0);
}

TEST_F(EventDispatcherFixture, CallsInRegistrationOrderWithThePayload) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  bus->RegisterListener(EventID::crossGate, On(a));
  bus->RegisterListener(EventID::crossGate, On(b));
  bus->RegisterListener(EventID::enemyDie, On(a));
  bus->PostEvent(EventID::crossGate, nullptr, 3);
  EXPECT_EQ(calls, (Calls{"a", "b"}));
  EXPECT_EQ(b->received, 3);
  // Without an argument the count is of events with listeners, not of callbacks: three
  // registrations on two events give 2.
  EXPECT_EQ(bus->ListenerCount(), 2);
}

TEST_F(EventDispatcherFixture, DuplicateRegistrationRunsTwiceAndOneRemovalLeavesOne) {
  Listener* a = MakeListener("a");
  bus->RegisterListener(EventID::revive, On(a));
  bus->RegisterListener(EventID::revive, On(a));
  bus->PostEvent(EventID::revive);
  EXPECT_EQ(calls, (Calls{"a", "a"}));
  bus->RemoveListener(EventID::revive, On(a));  // a fresh but equal callback
  calls.clear();
  bus->PostEvent(EventID::revive);
  EXPECT_EQ(calls, (Calls{"a"}));
}

// Two of the four listeners fail in different ways: one throws, the other's object is destroyed
// before the post. Neither may stop the ones behind it, and both are gone from the list
// afterwards, leaving 2.
TEST_F(EventDispatcherFixture, FailingListenersAreDroppedAndTheNextOneStillRuns) {
  Listener* a = MakeListener("a");
  Listener* thrower = MakeListener("t");
  Listener* gone = MakeListener("gone");
  Listener* c = MakeListener("c");
  bus->RegisterListener(EventID::enemyDie, On(a));
  bus->RegisterListener(EventID::enemyDie, thrower->Callback(&Listener::Throws));
  bus->RegisterListener(EventID::enemyDie, On(gone));
  bus->RegisterListener(EventID::enemyDie, On(c));
  world.DestroyImmediate(&gone->gameObject());

  EXPECT_NO_THROW(bus->PostEvent(EventID::enemyDie));
  EXPECT_EQ(calls, (Calls{"a", "t!", "c"}));
  EXPECT_EQ(bus->ListenerCount(EventID::enemyDie), 2);
  EXPECT_TRUE(captured.Lines().empty()) << "failures are not reported";

  calls.clear();
  bus->PostEvent(EventID::enemyDie);
  EXPECT_EQ(calls, (Calls{"a", "c"}));
}

// The same failing callback is registered twice. Both copies run in the one post, both are
// dropped, and the emptied entry goes with them.
TEST_F(EventDispatcherFixture, OnlyFailingListenersEmptyTheEntry) {
  Listener* thrower = MakeListener("t");
  bus->RegisterListener(EventID::useSkill, thrower->Callback(&Listener::Throws));
  bus->RegisterListener(EventID::useSkill, thrower->Callback(&Listener::Throws));
  bus->PostEvent(EventID::useSkill);
  EXPECT_EQ(calls, (Calls{"t!", "t!"}));
  EXPECT_EQ(bus->ListenerCount(), 0);
}

// A callback matches on object and method together. The stranger has the right method on another
// object, and the second attempt has the right object with another method, so neither removes
// anything.
TEST_F(EventDispatcherFixture, RemovingTheLastListenerDeletesTheEntry) {
  Listener* a = MakeListener("a");
  Listener* stranger = MakeListener("s");
  bus->RegisterListener(EventID::gotItem, On(a));
  bus->RemoveListener(EventID::gotItem, On(stranger));
  bus->RemoveListener(EventID::gotItem, a->Callback(&Listener::Throws));
  EXPECT_TRUE(captured.Lines().empty()) << "an unknown callback of a listened event is ignored silently";
  EXPECT_EQ(bus->ListenerCount(EventID::gotItem), 1);

  bus->RemoveListener(EventID::gotItem, On(a));
  EXPECT_EQ(bus->ListenerCount(), 0);
  // With its entry deleted, the event warns again as if it had never been listened to.
  bus->PostEvent(EventID::gotItem);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(captured.Contains("PostEvent, event : gotItem, no listener for this event"));
}

TEST_F(EventDispatcherFixture, ListenersChangingTheBusDuringAPost) {
  Listener* a = MakeListener("a");
  Listener* b = MakeListener("b");
  // Registered during the post: not called by it (and the list may grow under the loop).
  bus->RegisterListener(EventID::revive, a->Callback(&Listener::RegistersAnother));
  bus->RegisterListener(EventID::revive, b->Callback(&Listener::RemovesItself));
  bus->RegisterListener(EventID::revive, On(b));
  bus->PostEvent(EventID::revive);
  // Removing b's first callback during the loop must not make the loop skip b's second one.
  EXPECT_EQ(calls, (Calls{"a", "b", "b"}));
  calls.clear();
  bus->PostEvent(EventID::revive);
  // The list is now RegistersAnother of a, OnEvent of b, then the OnEvent of a added by the first
  // post. This post adds one more, which again is not called.
  EXPECT_EQ(calls, (Calls{"a", "b", "a"}));

  Listener* c = MakeListener("c");
  bus->ClearAllListener();
  bus->RegisterListener(EventID::revive, c->Callback(&Listener::ClearsAll));
  bus->RegisterListener(EventID::revive, On(a));
  calls.clear();
  bus->PostEvent(EventID::revive);
  // Clearing ends the post at once: a was registered behind c and is not reached, unlike a
  // listener that follows a single removal.
  EXPECT_EQ(calls, (Calls{"c"}));
  EXPECT_EQ(bus->ListenerCount(), 0);
}

// The destroyed listener shares changeCoin with a but is alone on changeMystic. The sweep shortens
// the first list and deletes the second entry, so one event with one callback remains.
TEST_F(EventDispatcherFixture, RemoveRedundanciesDropsListenersWhoseObjectIsGone) {
  Listener* a = MakeListener("a");
  Listener* gone = MakeListener("gone");
  bus->RegisterListener(EventID::changeCoin, On(gone));
  bus->RegisterListener(EventID::changeCoin, On(a));
  bus->RegisterListener(EventID::changeMystic, On(gone));
  world.Destroy(&gone->gameObject());
  // A frame passes so that the destroyed object is gone before the sweep.
  world.Tick();
  bus->RemoveRedundancies();
  EXPECT_EQ(bus->ListenerCount(), 1);
  EXPECT_EQ(bus->ListenerCount(EventID::changeCoin), 1);
}

}  // namespace
