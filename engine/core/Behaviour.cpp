/*
 * Ties a component to its World: enabling and disabling add it to or take it off the update list,
 * and routine calls go to the World's scheduler with this component as owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/World.h"

namespace engine {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return world().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) { world().routines().Stop(*this, handle); }

void Behaviour::StopAllRoutines() {
  // A component without routines skips the scheduler call, which keeps deactivation cheap.
  if (routineCount_ > 0) world().routines().StopAll(*this);
}

void Behaviour::EngineEnable() { world().RegisterUpdate(*this); }
void Behaviour::EngineDisable() { world().UnregisterUpdate(*this); }
void Behaviour::EngineObjectDeactivated() { StopAllRoutines(); }

}  // namespace engine
