/*
 * Holds delayed actions with their due times and runs those that are due, ordered by time and then
 * by posting order.
 */
#include "engine/core/MainLoopQueue.h"

#include <algorithm>
#include <iterator>

#include "engine/core/World.h"

namespace engine {

void MainLoopQueue::Post(float delaySeconds, std::function<void()> action) {
  pending_.push_back(
      {world_.time().UnscaledTime() + delaySeconds, nextOrder_++, std::move(action)});
}

void MainLoopQueue::DeliverDue() {
  double now = world_.time().UnscaledTime();
  // Moves due entries to the tail. The small slack absorbs rounding, so an entry at 1.0000000005
  // is due when now is 1.0.
  auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                     [now](const Entry& e) { return e.at > now + 1e-9; });
  // Due entries leave pending_ before any action runs, so an action may call Post without
  // disturbing this loop.
  std::vector<Entry> due;
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    return a.at != b.at ? a.at < b.at : a.order < b.order;
  });
  for (auto& e : due)
    if (e.action) e.action();
}

}  // namespace engine
