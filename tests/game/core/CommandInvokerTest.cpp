/*
 * Runs commands through the static CommandInvoker and watches a running total to see which are in
 * effect. The calls name no world, yet the stacks belong to one, so the tests create a World
 * first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "game/core/CommandInvoker.h"

using Tessary::DesignPatterns::Command::CommandInvoker;
using Tessary::DesignPatterns::Command::ICommand;

namespace {

class Add : public ICommand {
 public:
  Add(int& total, int amount) : total_(total), amount_(amount) {}
  void Execute() override { total_ += amount_; }
  void Undo() override { total_ -= amount_; }

 private:
  // Held by reference, so the total must outlive the stacks that own the command.
  int& total_;
  int amount_;
};

TEST(CommandInvoker, UndoRedoAndANewCommandForgetsTheRedoStack) {
  engine::World world;
  int total = 0;
  CommandInvoker::UndoCommand();  // empty stacks: nothing happens
  CommandInvoker::RedoCommand();
  CommandInvoker::ExecuteCommand(std::make_unique<Add>(total, 1));
  CommandInvoker::ExecuteCommand(std::make_unique<Add>(total, 10));
  EXPECT_EQ(total, 11);
  CommandInvoker::UndoCommand();
  CommandInvoker::UndoCommand();
  // One undo more than there are commands: the total goes 11, 1, 0 and stays 0.
  CommandInvoker::UndoCommand();
  EXPECT_EQ(total, 0);
  // Redo brings back the command undone last, which is +1.
  CommandInvoker::RedoCommand();
  EXPECT_EQ(total, 1);
  CommandInvoker::ExecuteCommand(std::make_unique<Add>(total, 100));
  CommandInvoker::RedoCommand();
  EXPECT_EQ(total, 101) << "the undone +10 is gone";
  EXPECT_EQ(CommandInvoker::CurrentStacks()._undoStack.size(), 2u);
  EXPECT_TRUE(CommandInvoker::CurrentStacks()._redoStack.empty());
}

TEST(CommandInvoker, StacksBelongToTheWorld) {
  int total = 0;
  {
    engine::World world;
    CommandInvoker::ExecuteCommand(std::make_unique<Add>(total, 5));
  }
  engine::World world;
  CommandInvoker::UndoCommand();
  // A stack shared between worlds would have undone the +5 and left 0.
  EXPECT_EQ(total, 5);
  EXPECT_TRUE(CommandInvoker::CurrentStacks()._undoStack.empty());
}

}  // namespace
