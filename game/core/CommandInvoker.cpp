/*
 * Runs commands and moves them between an undo and a redo stack held by the current World.
 * Ownership travels with the move, so a command is in one stack at a time.
 */
#include "game/core/CommandInvoker.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace Tessary::DesignPatterns::Command {

namespace {
// Moves the top command of `from` onto `to`; null when `from` is empty.
ICommand* MoveTop(std::vector<std::unique_ptr<ICommand>>& from, std::vector<std::unique_ptr<ICommand>>& to) {
  if (from.empty()) return nullptr;
  to.push_back(std::move(from.back()));
  from.pop_back();
  return to.back().get();
}
}  // namespace

CommandInvoker::Stacks& CommandInvoker::CurrentStacks() {
  engine::World* world = engine::World::Current();
  if (!world) throw std::logic_error("CommandInvoker used without a World");
  return world->Get<Stacks>();
}

void CommandInvoker::ExecuteCommand(std::unique_ptr<ICommand> command) {
  if (!command) return;
  Stacks& stacks = CurrentStacks();
  // Executed before it is stored: if it throws, the command is destroyed and both stacks stay as
  // they were.
  command->Execute();
  stacks._undoStack.push_back(std::move(command));
  stacks._redoStack.clear();
}

void CommandInvoker::UndoCommand() {
  Stacks& stacks = CurrentStacks();
  // The move comes first, so a command whose Undo throws is already on the redo stack.
  if (ICommand* command = MoveTop(stacks._undoStack, stacks._redoStack)) command->Undo();
}

void CommandInvoker::RedoCommand() {
  Stacks& stacks = CurrentStacks();
  if (ICommand* command = MoveTop(stacks._redoStack, stacks._undoStack)) command->Execute();
}

}  // namespace Tessary::DesignPatterns::Command
