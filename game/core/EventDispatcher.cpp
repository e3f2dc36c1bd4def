#include "game/core/EventDispatcher.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"

namespace Tessary::DesignPatterns::Observers {

void EventDispatcher::RegisterListener(EventID eventID, EventCallback callback) {
  _listenersDict[eventID].push_back(std::move(callback));
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
  auto it = _listenersDict.find(eventID);
  if (it == _listenersDict.end()) {
    WarnNoListener("RemoveListener", eventID);
    return;
  }
  auto& list = it->second;
  auto found = std::find(list.begin(), list.end(), callback);
  if (found == list.end()) return;
  list.erase(found);
  if (list.empty()) _listenersDict.erase(it);
}

void EventDispatcher::PostEvent(EventID eventID, engine::Component* sender, const std::any& param) {
  auto it = _listenersDict.find(eventID);
  if (it == _listenersDict.end()) {
    WarnNoListener("PostEvent", eventID);
    return;
  }
  // Callbacks registered during this post wait for the next one, hence the length taken once.
  size_t count = it->second.size();
  for (size_t i = 0; i < count; ++i) {
    // A callback may register or remove listeners while it runs, which can move or free its slot:
    // call a copy and look the list up again afterwards.
    EventCallback callback = it->second[i];
    bool failed = !callback || !callback.TargetAlive();
    if (!failed) {
      try {
        callback(sender, param);
      } catch (...) {
        failed = true;
      }
    }
    it = _listenersDict.find(eventID);
    if (it == _listenersDict.end()) return;
    auto& list = it->second;
    if (failed) {
      // Normally the failed callback still sits at i; if the callback reshaped the list, drop the
      // first equal one instead.
      auto at = i < list.size() && list[i] == callback ? list.begin() + static_cast<std::ptrdiff_t>(i)
                                                        : std::find(list.begin(), list.end(), callback);
      if (at != list.end()) {
        list.erase(at);
        --count;
        --i;  // the callback that moved into slot i is next (wraps to 0 from the first slot)
      }
      if (list.empty()) {
        _listenersDict.erase(it);
        return;
      }
    }
    count = std::min(count, list.size());
  }
}

void EventDispatcher::RemoveRedundancies() {
  for (auto it = _listenersDict.begin(); it != _listenersDict.end();) {
    auto& list = it->second;
    for (size_t i = list.size(); i-- > 0;)
      if (!list[i] || !list[i].TargetAlive()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    it = list.empty() ? _listenersDict.erase(it) : std::next(it);
  }
}

void EventDispatcher::ClearAllListener() { _listenersDict.clear(); }

int EventDispatcher::ListenerCount(EventID eventID) const {
  auto it = _listenersDict.find(eventID);
  return it == _listenersDict.end() ? 0 : static_cast<int>(it->second.size());
}

void EventDispatcher::WarnNoListener(const char* operation, EventID eventID) {
  std::string_view name = Valdrin::EnumName(eventID);
  std::string shown = name.empty() ? std::to_string(static_cast<int>(eventID)) : std::string(name);
  world().log().Warning("{}, event : {}, no listener for this event", operation, shown);
}

}  // namespace Tessary::DesignPatterns::Observers
