#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class World;

// Answers of asynchronous services (the game's SDK stand-ins), delivered on the main loop at the
// start of a frame once their time has come. Times are on the World's unscaled clock, which is
// fixed frames in deterministic runs, so a run with the same inputs repeats exactly. Answers due at
// the same time run in the order they were posted; an answer posted while delivering waits for the
// next delivery.
class MainLoopQueue : public System {
 public:
  explicit MainLoopQueue(World& world) : world_(world) {}

  void Post(float delaySeconds, std::function<void()> action);
  // Runs every answer due by now (tests that do not want to run a frame call it directly).
  void DeliverDue();
  size_t Pending() const { return pending_.size(); }

  int Order() const override { return -70; }
  void EarlyUpdate() override { DeliverDue(); }

 private:
  struct Entry {
    double at;
    std::uint64_t order;
    std::function<void()> action;
  };
  World& world_;
  std::vector<Entry> pending_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
