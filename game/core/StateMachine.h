#pragma once

#include "engine/core/Multicast.h"

// The framework's small generic state machine, for controllers that want one (GameManager keeps
// its own switch of entry actions).
namespace Tessary::DesignPatterns::StateMachine {

class IState {
 public:
  virtual ~IState() = default;
  virtual void Enter() = 0;
  virtual void LogicUpdate() = 0;
  virtual void PhysicUpdate() = 0;
  virtual void Exit() = 0;
  virtual void OnStateChange(IState* state) = 0;
};

// A state that knows the controller it was made for; every operation does nothing unless
// overridden.
template <class TController>
class AbstractState : public IState {
 public:
  explicit AbstractState(TController& controller) : controller_(controller) {}
  void Enter() override {}
  void LogicUpdate() override {}
  void PhysicUpdate() override {}
  void Exit() override {}
  void OnStateChange(IState*) override {}

 protected:
  TController& controller() const { return controller_; }

 private:
  TController& controller_;
};

// Holds the current state (states are owned by whoever made them and must outlive the machine's
// use of them) and tells `stateChanged` listeners about each new one.
class AbstractStateMachine {
 public:
  virtual ~AbstractStateMachine() = default;

  IState* CurrentState() const { return current_; }
  engine::Multicast<IState*> stateChanged;

  void Initialize(IState* state) {
    current_ = state;
    if (current_) current_->Enter();
    stateChanged.Invoke(current_);
  }

  void TransitionTo(IState* next) {
    if (next == current_) return;
    if (current_) current_->Exit();
    current_ = next;
    if (current_) current_->Enter();
    stateChanged.Invoke(current_);
  }

  void LogicUpdate() {
    if (current_) current_->LogicUpdate();
  }
  void PhysicUpdate() {
    if (current_) current_->PhysicUpdate();
  }

 private:
  IState* current_ = nullptr;
};

}  // namespace Tessary::DesignPatterns::StateMachine
