/*
 * Passes a pickup to the installed callback; without one it leaves the item untouched and logs a
 * single warning.
 */
#include "game/level/PickupFactory.h"

#include "engine/core/World.h"

namespace Valdrin::Maps {

void PickupFactory::InitItem(engine::GameObject& item, Valdrin::ItemType type) {
  if (initItem) {
    initItem(item, type);
  } else if (!warned_) {
    warned_ = true;
    world_.log().Warning("PickupFactory: no pickup behaviour to give {} its type", item.name);
  }
}

}  // namespace Valdrin::Maps
