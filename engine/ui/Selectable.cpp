/*
 * Decides whether a control may react, from its own state and the canvas groups above it, nearest
 * first.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const Transform* t = &transform(); t; t = t->Parent()) {
    auto* group = t->gameObject().GetComponent<CanvasGroup>();
    if (!group || !group->isActiveAndEnabled()) continue;
    if (!group->interactable) return false;
    // Tested after this group's own flag, so ignoring parents never overrides a false here.
    if (group->ignoreParentGroups) break;
  }
  return true;
}

}  // namespace engine
