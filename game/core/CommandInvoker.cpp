#include "game/core/CommandInvoker.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace Tessary::DesignPatterns::Command {

CommandInvoker::Stacks& CommandInvoker::CurrentStacks() {
  engine::World* world = engine::World::Current();
  if (!world) throw std::logic_error("CommandInvoker used without a World");
  return world->Get<Stacks>();
}

void CommandInvoker::ExecuteCommand(std::unique_ptr<ICommand> command) {
  if (!command) return;
  Stacks& stacks = CurrentStacks();
  command->Execute();
  stacks._undoStack.push_back(std::move(command));
  stacks._redoStack.clear();
}

void CommandInvoker::UndoCommand() {
  Stacks& stacks = CurrentStacks();
  if (stacks._undoStack.empty()) return;
  auto command = std::move(stacks._undoStack.back());
  stacks._undoStack.pop_back();
  ICommand& undone = *command;
  stacks._redoStack.push_back(std::move(command));
  undone.Undo();
}

void CommandInvoker::RedoCommand() {
  Stacks& stacks = CurrentStacks();
  if (stacks._redoStack.empty()) return;
  auto command = std::move(stacks._redoStack.back());
  stacks._redoStack.pop_back();
  ICommand& redone = *command;
  stacks._undoStack.push_back(std::move(command));
  redone.Execute();
}

}  // namespace Tessary::DesignPatterns::Command
