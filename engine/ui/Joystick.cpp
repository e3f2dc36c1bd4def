/*
 * Turns one pointer's drag, or the input axes when nothing drags, into a direction of length at
 * most 1. A press claims the stick by storing its pointer id, Follow updates the drag and the
 * knob, and Release clears both and sends a floated stick home. JoystickArea forwards its events
 * to the same handlers, so the stored id decides for both routes which pointer steers.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

glm::vec2 Joystick::Direction() const {
  glm::vec2 v = drag_;
  if (!IsDragged()) {
    const Input* input = world().TryGet<Input>();
    v = input ? glm::vec2(input->GetAxis(horizontalAxis), input->GetAxis(verticalAxis)) : glm::vec2(0);
  }
  float length = glm::length(v);
  // Two axes at 1 have length 1.41 and become about 0.71 each, so diagonals are no stronger than
  // straight pushes. The dead zone is compared with the length before this scaling.
  if (length > 1) v /= length;
  if (length < deadZone) return {0, 0};
  return v;
}

void Joystick::Follow(glm::vec2 canvasPosition) {
  UiNode node = LayoutOf(gameObject());
  glm::vec2 local;
  float radius = std::min(node.size.x, node.size.y) * 0.5f;
  // With no radius or no usable inverse transform the previous drag and knob position stay as they
  // are.
  if (radius <= 0 || !node.ToLocal(canvasPosition, local)) return;
  glm::vec2 offset = (local - node.LocalCenter()) / radius;
  if (float length = glm::length(offset); length > 1) offset /= length;
  // Canvas y grows downwards; the stick reports up as positive.
  drag_ = {offset.x, -offset.y};
  // The knob uses the offset before the y flip, since its position is in layout units with y
  // downwards.
  if (UiRect* knob = handle.Get()) knob->anchoredPosition = offset * radius * handleRange;
}

void Joystick::Release() {
  pointerId_ = -1;
  drag_ = {0, 0};
  if (UiRect* knob = handle.Get()) knob->anchoredPosition = {0, 0};
  if (UiRect* rect = gameObject().GetComponent<UiRect>(); rect && home_)
    rect->anchoredPosition = *home_;
  home_.reset();
}

void Joystick::PressAt(const PointerEvent& event) {
  // A second finger must not move the stick or overwrite home_ while the first one steers.
  if (IsDragged()) return;
  UiRect* rect = gameObject().GetComponent<UiRect>();
  UiNode node = LayoutOf(gameObject());
  glm::vec2 local;
  if (floating && rect && node.ToLocal(event.position, local)) {
    home_ = rect->anchoredPosition;
    glm::vec2 scale(gameObject().transform().LocalScale());
    // The local offset is in the stick's own units and anchoredPosition in its parent's: 10 local
    // units at scale 2 move it by 20.
    rect->anchoredPosition += (local - node.LocalCenter()) * scale;
  }
  OnPointerDown(event);
}

void JoystickArea::OnPointerDown(const PointerEvent& event) {
  if (Joystick* stick = joystick.Get(); stick && stick->floating && stick->isActiveAndEnabled())
    stick->PressAt(event);
}

void JoystickArea::OnDrag(const PointerEvent& event) {
  // No floating check is needed here: the stick ignores a pointer whose id it did not store on the
  // press.
  if (Joystick* stick = joystick.Get()) stick->OnDrag(event);
}

void JoystickArea::OnPointerUp(const PointerEvent& event) {
  if (Joystick* stick = joystick.Get()) stick->OnPointerUp(event);
}

void Joystick::OnPointerDown(const PointerEvent& event) {
  if (IsDragged()) return;
  pointerId_ = event.pointerId;
  Follow(event.position);
}

void Joystick::OnDrag(const PointerEvent& event) {
  if (event.pointerId == pointerId_) Follow(event.position);
}

void Joystick::OnPointerUp(const PointerEvent& event) {
  if (event.pointerId == pointerId_) Release();
}

void Joystick::EngineEnable() {
  UiComponent::EngineEnable();
  world().Get<UiSystem>().AddJoystick(*this);
}

void Joystick::EngineDisable() {
  UiComponent::EngineDisable();
  // Ends a drag in progress, so the stick is not still held by the old pointer when it is enabled
  // again.
  Release();
  world().Get<UiSystem>().RemoveJoystick(*this);
}

}  // namespace engine
