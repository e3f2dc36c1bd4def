/*
 * Carries the stored control layout over to the live objects of the gameplay screen. Each late
 * update compares the store's revision and orientation with the pair last applied and lays
 * everything out again only when one differs, so edits, switches and screen rotation share one
 * path.
 */
#include "game/ui/touch/HudTouchLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UiRect.h"
#include "game/ui/touch/TouchLayout.h"

namespace Valdrin::UI {

void HudTouchLayout::LateUpdate() {
  const auto& store = world().Get<TouchLayoutStore>();
  if (store.Revision() != revision_ || store.CurrentOrientation() != orientation_) Apply();
}

void HudTouchLayout::Apply() {
  const auto& store = world().Get<TouchLayoutStore>();
  revision_ = store.Revision();
  orientation_ = store.CurrentOrientation();
  const engine::ControlLayout& layout = store.Current();
  for (const TouchControlInfo& info : TouchControlInfos()) {
    engine::Transform* t = transform().Find(info.hudObject);
    auto place = layout.places.find(info.id);
    // A control without an object here, or without a place in the layout, keeps what it has.
    if (!t || place == layout.places.end()) continue;
    engine::GameObject& control = t->gameObject();
    if (auto* rect = control.GetComponent<engine::UiRect>()) {
      // Placed from the screen's top-left corner, whatever corner the builder pinned it to.
      rect->SetAnchors({0, 0}, {0, 0});
      // Stored places are centres, so the pivot has to be central too.
      rect->pivot = {0.5f, 0.5f};
      rect->anchoredPosition = place->second.center;
    }
    control.transform().SetLocalScale({place->second.scale, place->second.scale, 1});
    if (auto* shown = control.GetComponent<engine::TouchControls>()) {
      shown->opacity = layout.opacity;
    } else {
      // The pause button shows for every device; it only takes the opacity.
      auto* group = control.GetComponent<engine::CanvasGroup>();
      if (!group) group = control.AddComponent<engine::CanvasGroup>();
      group->alpha = layout.opacity;
    }
    if (auto* stick = control.GetComponent<engine::Joystick>()) {
      stick->floating = store.FloatingJoystick();
      if (auto* area = joystickArea.Get()) {
        // The joystick's centre against half the canvas width picks its side. Vertically the area
        // runs from 0.25 to 1, which leaves out the top quarter of the screen.
        bool right = place->second.center.x > TouchLayoutRules().canvas.x * 0.5f;
        area->SetAnchors({right ? 0.6f : 0, 0.25f}, {right ? 1 : 0.4f, 1});
      }
    }
  }
}

}  // namespace Valdrin::UI
