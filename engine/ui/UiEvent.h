#pragma once

#include <algorithm>
#include <concepts>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// A control's event (a button's onClick, a slider's onValueChanged): a list of delegates called in
// the order they were added. Listeners whose bound object is gone are skipped; a listener may add
// or remove listeners while the event runs (the change applies from the next call).
template <class... A>
class UiEvent {
 public:
  using Listener = Delegate<void(A...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  // A free callable; keep the returned delegate to remove it again.
  template <class F>
    requires(!std::same_as<std::decay_t<F>, Listener> && std::invocable<F&, A...>)
  Listener AddListener(F&& fn) {
    Listener listener = Listener::From(std::forward<F>(fn));
    listeners_.push_back(listener);
    return listener;
  }
  void RemoveListener(const Listener& listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) listeners_.erase(it);
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }
  const std::vector<Listener>& Listeners() const { return listeners_; }

  void Invoke(A... args) const {
    std::vector<Listener> copy = listeners_;
    for (const Listener& l : copy)
      if (l && l.TargetAlive()) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
