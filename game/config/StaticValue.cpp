/*
 * Fetches the run values from the World that owns them.
 */
#include "game/config/StaticValue.h"

#include "engine/core/World.h"

namespace Valdrin {

StaticValue::RunValues& StaticValue::Run(engine::World& world) {
  return world.Get<RunValues>();
}

}  // namespace Valdrin
