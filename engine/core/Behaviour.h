#pragma once

#include <cstddef>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

// A component that takes part in the frame: Start before its first update, then FixedUpdate,
// Update and LateUpdate while active and enabled, plus contact callbacks and delayed routines.
class Behaviour : public Component {
 public:
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

 protected:
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}

 private:
  friend class World;
  friend class Scheduler;
  static constexpr size_t kNoSlot = std::numeric_limits<size_t>::max();

  void EngineEnable() override;
  void EngineDisable() override;
  void EngineObjectDeactivated() override;

  size_t updateSlot_ = kNoSlot;
  bool started_ = false;
  int routineCount_ = 0;
};

}  // namespace engine
