#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class World;

// Runs the delayed routines of a World. Each routine belongs to a behaviour and dies with it.
class Scheduler {
 public:
  explicit Scheduler(World& world) : world_(world) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait. Refused (empty handle, warning logged) when the
  // owner's object is not active.
  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(const Behaviour& owner, RoutineHandle handle);
  void StopAll(const Behaviour& owner);

  void ResumeFrame();
  void ResumeEndOfFrame();
  size_t Count() const { return live_; }

 private:
  struct Entry {
    Routine::Handle handle;
    Behaviour* owner;
    std::uint64_t id;
    std::uint64_t suspendedFrame = 0;
    // Copied from the promise on each suspension so the per-frame readiness scan stays inside
    // the entry table instead of touching every coroutine frame.
    WaitKind wait = WaitKind::None;
    double until = 0;
    bool suspendedAtEnd = false;
    bool running = false;
    bool dead = false;
  };

  void Step(Entry& entry);
  void Kill(Entry& entry);
  bool Ready(const Entry& entry, bool endOfFrame) const;
  void Resume(bool endOfFrame);
  void Compact();

  World& world_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
  size_t live_ = 0;
  // Live routines waiting for the end of the frame; the end-of-frame pass is skipped at 0.
  size_t endOfFrameWaiters_ = 0;
  bool inEndOfFrame_ = false;
  bool needsCompact_ = false;
};

}  // namespace engine
