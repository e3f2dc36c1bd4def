#pragma once

namespace engine {

class DrawList;

// Something a World owns once: created on first use by World::Get<T>() (T must be constructible
// from World&) and destroyed with the World, after every scene object.
class Service {
 public:
  virtual ~Service() = default;
};

// A service that also takes part in the frame. Hooks run in ascending Order() within each phase.
class System : public Service {
 public:
  virtual int Order() const { return 0; }
  // After time advances, before Start: input devices and controls.
  virtual void EarlyUpdate() {}
  // After the behaviours' FixedUpdate of each fixed step: bodies, then contacts and callbacks.
  virtual void FixedStep(float /*dt*/) {}
  // After Update and the resumed routines: tweens and animators.
  virtual void Animate() {}
  // After LateUpdate: camera rigs and anything that follows final positions.
  virtual void LateStep() {}
  virtual void BuildDrawList(DrawList& /*list*/) {}
  // After end-of-frame routines and deferred destroys.
  virtual void EndFrame() {}
};

}  // namespace engine
