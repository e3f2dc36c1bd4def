/*
 * Keeps an on/off state and shows it with sprites and a sliding handle. InitToggle only stores the
 * start value and the handler; OnEnable applies the value, and a press flips the state and reports
 * it.
 */
#include "game/ui/menus/ToggleSwitch.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace Valdrin::UI {

void ToggleSwitch::Awake() {
  if (switchToggle) {
    // The handle must be laid out in its on position: off is the mirror image, so 30 gives -30.
    onXPos = switchToggle->anchoredPosition.x;
    offXPos = -onXPos;
  }
}

void ToggleSwitch::InitToggle(bool isOnValue, std::function<void(bool)> onSwitch) {
  isOnStart = isOnValue;
  onSwitchState = std::move(onSwitch);
}

void ToggleSwitch::OnEnable() {
  // Goes through SwitchToggle, not Press, so restoring the value does not call the handler.
  SwitchToggle(isOnStart);
}

void ToggleSwitch::SwitchToggle(bool state) {
  // isOn starts true, so a first enable with true leaves the sprites and handle as laid out.
  if (state == isOn) return;
  isOn = state;
  SwitchSprite(state);
  MoveToggle(state);
}

void ToggleSwitch::SwitchSprite(bool state) {
  auto apply = [](engine::Image* image, const std::string& sprite) {
    if (!image) return;
    image->spriteId = sprite;
    if (!sprite.empty()) image->SetNativeSize();
  };
  apply(toggleImage.Get(), state ? onSprite : offSprite);
  apply(iconImage.Get(), state ? onIconSprite : offIconSprite);
  apply(bgImage.Get(), state ? onBgSprite : offBgSprite);
}

void ToggleSwitch::MoveToggle(bool state) {
  if (!switchToggle) return;
  // Stops a slide still running, so quick presses do not leave two tweens moving one handle.
  move_.Kill();
  move_ = world()
              .Get<engine::Tweens>()
              .AnchorPosX(*switchToggle, state ? onXPos : offXPos, moveTime)
              .SetSnapping()
              .SetUnscaled();
}

void ToggleSwitch::OnPointerDown(const engine::PointerEvent&) {
  if (IsInteractable()) Press();
}

void ToggleSwitch::Press() {
  SwitchToggle(!isOn);
  if (onSwitchState) onSwitchState(isOn);
}

}  // namespace Valdrin::UI
