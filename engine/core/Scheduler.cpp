/*
 * Keeps suspended coroutines in a table and resumes each one once its wait is over. Start records
 * an entry and steps it at once; later steps come from ResumeFrame and ResumeEndOfFrame, which
 * scan the table through Ready. An awaitable writes its wait into the promise, and Step copies it
 * into the entry after the coroutine suspends. Kill marks an entry dead and leaves it in the
 * table, and Compact removes it after a pass, so indexes hold while coroutines run.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace engine {

void Wait::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::ScaledUntil;
  // The promise's world is set by Start before the first resume, so it is there for any await. At
  // 12.0 s a Wait of 1.5 gives 13.5; inside a fixed step the count starts from fixed time.
  p.until = p.world->time().TimeSinceStart() + seconds;
}

void WaitRealtime::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::RealUntil;
  p.until = p.world->time().UnscaledTime() + seconds;
}

Scheduler::~Scheduler() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
}

RoutineHandle Scheduler::Start(Behaviour& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  if (!owner.gameObject().activeInHierarchy() || owner.gameObject().IsDestroying()) {
    world_.log().Warning("Routine not started: object '{}' is inactive", owner.gameObject().name);
    // Release took the frame away from the Routine, so its destructor no longer frees it.
    handle.destroy();
    return {};
  }
  handle.promise().world = &world_;
  auto entry = std::make_unique<Entry>(Entry{handle, &owner, nextId_++});
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  ++owner.routineCount_;
  ++live_;
  RoutineHandle id{e.id};
  // The routine may finish or be stopped within this first step, so the returned handle can name
  // one that is already over.
  Step(e);
  return id;
}

void Scheduler::Step(Entry& e) {
  if (e.wait == WaitKind::EndOfFrame) --endOfFrameWaiters_;
  e.wait = WaitKind::None;
  e.handle.promise().wait = WaitKind::None;
  e.running = true;
  e.handle.resume();
  e.running = false;
  if (e.dead) {
    e.handle.destroy();
    e.handle = {};
    return;
  }
  if (e.handle.done()) {
    if (auto error = e.handle.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& ex) {
        world_.log().Error("Routine of '{}' failed: {}", e.owner->gameObject().name, ex.what());
      } catch (...) {
        world_.log().Error("Routine of '{}' failed", e.owner->gameObject().name);
      }
    }
    Kill(e);
    return;
  }
  e.suspendedFrame = world_.time().FrameCount();
  e.suspendedAtEnd = inEndOfFrame_;
  e.wait = e.handle.promise().wait;
  e.until = e.handle.promise().until;
  if (e.wait == WaitKind::EndOfFrame) ++endOfFrameWaiters_;
}

void Scheduler::Kill(Entry& e) {
  if (e.dead) return;
  e.dead = true;
  // A running entry had its wait cleared by Step, so the waiter count drops once per wait.
  if (e.wait == WaitKind::EndOfFrame) --endOfFrameWaiters_;
  e.wait = WaitKind::None;
  --e.owner->routineCount_;
  --live_;
  needsCompact_ = true;
  // A routine that stops itself (its owner deactivated from inside it) is freed once it returns
  // to Step; never destroy a running frame.
  if (!e.running && e.handle) {
    e.handle.destroy();
    e.handle = {};
  }
}

void Scheduler::Stop(const Behaviour& owner, RoutineHandle handle) {
  for (auto& e : entries_)
    if (e->id == handle.id && e->owner == &owner) return Kill(*e);
}

void Scheduler::StopAll(const Behaviour& owner) {
  for (auto& e : entries_)
    if (e->owner == &owner) Kill(*e);
}

bool Scheduler::Ready(const Entry& e, bool endOfFrame) const {
  if (e.dead) return false;
  std::uint64_t frame = world_.time().FrameCount();
  // A routine that began this wait in frame 10's normal phase resumes at the end of frame 10; one
  // that began it during that end-of-frame pass waits for frame 11.
  if (endOfFrame) return e.wait == WaitKind::EndOfFrame && (e.suspendedFrame < frame || !e.suspendedAtEnd);
  // Other waits last at least until the next frame, even a Wait of 0 seconds.
  if (e.wait == WaitKind::EndOfFrame || e.suspendedFrame >= frame) return false;
  switch (e.wait) {
    case WaitKind::ScaledUntil: return world_.time().TimeSinceStart() >= e.until;
    case WaitKind::RealUntil: return world_.time().UnscaledTime() >= e.until;
    case WaitKind::Until: {
      const auto& predicate = e.handle.promise().predicate;
      return !predicate || predicate();
    }
    case WaitKind::NextFrame:
    case WaitKind::None: return true;
    case WaitKind::EndOfFrame: return false;
  }
  return false;
}

void Scheduler::Resume(bool endOfFrame) {
  inEndOfFrame_ = endOfFrame;
  // Routines started while resuming are appended and wait for their own turn.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // Entries are held by pointer, so this reference survives a Start inside Step that regrows the
    // table.
    Entry& e = *entries_[i];
    if (Ready(e, endOfFrame)) Step(e);
  }
  inEndOfFrame_ = false;
  Compact();
}

void Scheduler::ResumeFrame() { Resume(false); }
void Scheduler::ResumeEndOfFrame() {
  if (endOfFrameWaiters_ > 0) Resume(true);
}

void Scheduler::Compact() {
  if (!needsCompact_) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead && !e->running; });
  needsCompact_ = false;
}

}  // namespace engine
