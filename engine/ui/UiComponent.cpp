/*
 * Enabling and disabling both invalidate the object's gathered element, since either changes its
 * live components.
 */
#include "engine/ui/UiComponent.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void UiComponent::EngineEnable() { world().Get<UiSystem>().Invalidate(gameObject()); }
void UiComponent::EngineDisable() { world().Get<UiSystem>().Invalidate(gameObject()); }

}  // namespace engine
