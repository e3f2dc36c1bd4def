#pragma once

#include <any>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "game/config/GameFlowEnums.h"

namespace Tessary::DesignPatterns::Observers {

// sender is always null in this game; the payload is a boxed value (std::any) or empty.
using EventCallback = engine::Delegate<void(engine::Component* sender, const std::any& param)>;

// The game's event bus: callbacks registered per EventID run at once, in registration order, when
// the event is posted. A callback whose object is gone, or that throws, is dropped on the spot.
// Listeners may register and remove callbacks from inside a callback: while any post runs, removed
// callbacks leave an empty slot that is swept when the outermost post ends, so no slot moves under
// a running loop.
class EventDispatcher : public engine::Behaviour {
 public:
  // No duplicate check: registering the same callback twice makes it run twice per post.
  void RegisterListener(EventID eventID, EventCallback callback);
  // Removes the first equal callback; warns when the event has no listener at all.
  void RemoveListener(EventID eventID, const EventCallback& callback);
  void PostEvent(EventID eventID, engine::Component* sender = nullptr, const std::any& param = {});
  // Drops every callback whose bound object no longer exists.
  void RemoveRedundancies();
  void ClearAllListener();
  // Number of events that currently have listeners.
  int ListenerCount() const;
  // Callbacks registered for one event (0 when it has no entry).
  int ListenerCount(EventID eventID) const;

 private:
  using List = std::vector<EventCallback>;
  static int LiveCount(const List& list);
  // Removes slot `index` now, or empties it while a post runs.
  void DropAt(std::map<EventID, List>::iterator it, size_t index);
  void Sweep();
  void WarnNoListener(const char* operation, EventID eventID);

  std::map<EventID, List> _listenersDict;
  int posting_ = 0;
  bool needsSweep_ = false;
};

}  // namespace Tessary::DesignPatterns::Observers
