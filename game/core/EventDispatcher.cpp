/*
 * Keeps a list of callbacks per event and calls them synchronously when the event is posted. The
 * posting_ counter tells how deeply posts are nested, and it decides how a removal happens: at
 * zero a slot is erased at once, otherwise it is emptied and needsSweep_ is set. Code that reads
 * the lists therefore has to expect empty slots, which LiveCount leaves out.
 */
#include "game/core/EventDispatcher.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"

namespace Tessary::DesignPatterns::Observers {

void EventDispatcher::RegisterListener(EventID eventID, EventCallback callback) {
  if (!callback) return;
  _listenersDict[eventID].push_back(std::move(callback));
}

// Naming an event without live callbacks logs a warning, while a callback that is merely not in a
// non-empty list is ignored silently.
void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
  auto it = _listenersDict.find(eventID);
  if (it == _listenersDict.end() || LiveCount(it->second) == 0) {
    WarnNoListener("RemoveListener", eventID);
    return;
  }
  auto& list = it->second;
  auto found = std::find_if(list.begin(), list.end(), [&](const EventCallback& c) { return c && c == callback; });
  if (found != list.end()) DropAt(it, static_cast<size_t>(found - list.begin()));
}

void EventDispatcher::PostEvent(EventID eventID, engine::Component* sender, const std::any& param) {
  auto it = _listenersDict.find(eventID);
  if (it == _listenersDict.end() || LiveCount(it->second) == 0) {
    WarnNoListener("PostEvent", eventID);
    return;
  }
  ++posting_;
  // Callbacks registered during this post wait for the next one, hence the length taken once.
  // Nothing is erased while posting_ is set, so `it` and the slot indices stay valid; the vector
  // itself may grow, so each slot is read again and called through a copy.
  const size_t count = it->second.size();
  for (size_t i = 0; i < count; ++i) {
    EventCallback callback = it->second[i];
    if (!callback) continue;
    // The target is tested just before the call, since an earlier callback in this same post may
    // have destroyed it.
    bool failed = !callback.TargetAlive();
    if (!failed) {
      try {
        callback(sender, param);
      } catch (...) {
        failed = true;  // not reported, and never reaches the poster
      }
    }
    // The callback may have removed itself before failing, so the slot is compared again before it
    // is dropped.
    if (failed && it->second[i] == callback) DropAt(it, i);
  }
  // A nested post only brings the counter back to 1, so the sweep waits for the outermost loop to
  // finish.
  if (--posting_ == 0 && needsSweep_) Sweep();
}

// Outside a post this may erase the whole map entry, so the caller must not use `it` afterwards.
void EventDispatcher::DropAt(std::map<EventID, List>::iterator it, size_t index) {
  if (posting_ > 0) {
    it->second[index] = EventCallback{};
    needsSweep_ = true;
    return;
  }
  it->second.erase(it->second.begin() + static_cast<std::ptrdiff_t>(index));
  if (it->second.empty()) _listenersDict.erase(it);
}

void EventDispatcher::Sweep() {
  needsSweep_ = false;
  for (auto it = _listenersDict.begin(); it != _listenersDict.end();) {
    std::erase_if(it->second, [](const EventCallback& c) { return !c; });
    it = it->second.empty() ? _listenersDict.erase(it) : std::next(it);
  }
}

// Dead callbacks are first emptied in place, which is allowed even during a post; only the erasing
// may have to wait.
void EventDispatcher::RemoveRedundancies() {
  for (auto it = _listenersDict.begin(); it != _listenersDict.end(); ++it) {
    auto& list = it->second;
    for (size_t i = list.size(); i-- > 0;)
      if (list[i] && !list[i].TargetAlive()) list[i] = EventCallback{};
  }
  if (posting_ > 0)
    needsSweep_ = true;
  else
    Sweep();
}

void EventDispatcher::ClearAllListener() {
  if (posting_ == 0) {
    _listenersDict.clear();
    return;
  }
  // Clearing the map here would destroy the list that a running PostEvent is looping over.
  for (auto& [id, list] : _listenersDict) std::fill(list.begin(), list.end(), EventCallback{});
  needsSweep_ = true;
}

int EventDispatcher::ListenerCount() const {
  return static_cast<int>(std::count_if(_listenersDict.begin(), _listenersDict.end(),
                                        [](const auto& entry) { return LiveCount(entry.second) > 0; }));
}

int EventDispatcher::ListenerCount(EventID eventID) const {
  auto it = _listenersDict.find(eventID);
  return it == _listenersDict.end() ? 0 : LiveCount(it->second);
}

int EventDispatcher::LiveCount(const List& list) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const EventCallback& c) { return bool(c); }));
}

void EventDispatcher::WarnNoListener(const char* operation, EventID eventID) {
  std::string_view name = Valdrin::EnumName(eventID);
  // A value without a name in the enum table is shown as its number.
  std::string shown = name.empty() ? std::to_string(static_cast<int>(eventID)) : std::string(name);
  world().log().Warning("{}, event : {}, no listener for this event", operation, shown);
}

}  // namespace Tessary::DesignPatterns::Observers
