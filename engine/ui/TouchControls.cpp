/*
 * Fades a control through its canvas group's alpha, applied on enabling and again each LateUpdate.
 */
#include "engine/ui/TouchControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputPrompts.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

TouchControls* TouchControls::Attach(GameObject& control) {
  // An existing group is reused, keeping its other settings.
  if (!control.GetComponent<CanvasGroup>()) control.AddComponent<CanvasGroup>();
  return control.AddComponent<TouchControls>();
}

void TouchControls::Apply() {
  auto* group = gameObject().GetComponent<CanvasGroup>();
  const auto* prompts = world().TryGet<InputPrompts>();
  // Without InputPrompts in the world the control stays shown.
  if (group) group->alpha = !prompts || prompts->touchControlsShown ? opacity : 0.0f;
}

}  // namespace engine
