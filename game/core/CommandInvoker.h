#pragma once

#include <memory>
#include <vector>

#include "engine/core/System.h"

namespace engine {
class World;
}

namespace Tessary::DesignPatterns::Command {

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute() = 0;
  virtual void Undo() = 0;
};

// Undo and redo over the commands executed through it. The two stacks belong to the current
// World (CommandInvoker::Stacks), so each run and each test starts with empty ones.
class CommandInvoker {
 public:
  // Executes, then keeps the command for undo; a new command forgets everything that was undone.
  static void ExecuteCommand(std::unique_ptr<ICommand> command);
  static void UndoCommand();
  static void RedoCommand();

  class Stacks : public engine::Service {
   public:
    explicit Stacks(engine::World&) {}
    std::vector<std::unique_ptr<ICommand>> _undoStack;
    std::vector<std::unique_ptr<ICommand>> _redoStack;
  };
  static Stacks& CurrentStacks();
};

}  // namespace Tessary::DesignPatterns::Command
