#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// A list of delegates called in the order they were added. Removing takes out the first equal
// delegate, so a listener removes itself with a freshly bound one. Listeners may add or remove
// listeners while being called; the call goes to the list as it was when it started. Delegates
// whose object was destroyed are skipped.
template <class... A>
class Multicast {
 public:
  using Handler = Delegate<void(A...)>;

  void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
  void Remove(const Handler& handler) {
    auto it = std::find(handlers_.begin(), handlers_.end(), handler);
    if (it != handlers_.end()) handlers_.erase(it);
  }
  bool Contains(const Handler& handler) const {
    return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
  }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }
  size_t Count() const { return handlers_.size(); }

  void Invoke(A... args) const {
    if (handlers_.empty()) return;
    std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot)
      if (h && h.TargetAlive()) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
