/*
 * Checks the order in which a state machine leaves one state, enters the next and reports the
 * change. The states write to a journal shared through their controller, while a watcher bound to
 * stateChanged records the notices, so the two can be compared separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/core/StateMachine.h"

using namespace Tessary::DesignPatterns::StateMachine;

namespace {

struct Controller {
  std::vector<std::string> journal;
};

// Writes its name with each callback, so a single list shows both which state ran and in what
// order.
class NamedState : public AbstractState<Controller> {
 public:
  NamedState(Controller& c, std::string name) : AbstractState(c), name_(std::move(name)) {}
  void Enter() override { controller().journal.push_back(name_ + ".Enter"); }
  void Exit() override { controller().journal.push_back(name_ + ".Exit"); }
  void LogicUpdate() override { controller().journal.push_back(name_ + ".Logic"); }
  void PhysicUpdate() override { controller().journal.push_back(name_ + ".Physic"); }

 private:
  std::string name_;
};

class Watcher : public engine::Behaviour {
 public:
  void OnChanged(IState* s) { seen.push_back(s); }
  std::vector<IState*> seen;
};

TEST(StateMachine, EntersExitsAndNotifiesInOrder) {
  engine::World world;
  auto* watcher = world.CreateObject("watcher")->AddComponent<Watcher>();
  Controller c;
  NamedState idle(c, "idle"), run(c, "run");
  AbstractStateMachine machine;
  machine.stateChanged.Add(engine::Delegate<void(IState*)>::Bind(watcher, &Watcher::OnChanged));
  machine.LogicUpdate();  // no state yet: nothing happens
  machine.Initialize(&idle);
  machine.LogicUpdate();
  machine.TransitionTo(&idle);  // already current: no exit, no enter, no notice
  machine.TransitionTo(&run);
  machine.PhysicUpdate();
  EXPECT_EQ(c.journal, (std::vector<std::string>{"idle.Enter", "idle.Logic", "idle.Exit", "run.Enter", "run.Physic"}));
  // Initialize gives a notice too, so idle comes first; it appears once because the transition to
  // the current state is ignored.
  EXPECT_EQ(watcher->seen, (std::vector<IState*>{&idle, &run}));
  EXPECT_EQ(machine.CurrentState(), &run);
}

}  // namespace
