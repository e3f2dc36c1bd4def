/*
 * Keeps a scroll position and a handle size in 0..1 and shows them through the handle's anchors.
 * Pointer presses, drags and move commands all end in Set, which clamps, snaps, updates the handle
 * and then notifies. TrackPosition is the inverse of UpdateVisuals, so both must treat direction
 * and size alike.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

void Scrollbar::SetSize(float s) {
  size_ = std::clamp(s, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (numberOfSteps > 1) {
    float steps = static_cast<float>(numberOfSteps - 1);
    // Five positions give four intervals, so 0.4 becomes 1.6, rounds to 2 and is stored as 0.5.
    v = std::round(v * steps) / steps;
  }
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  // Listeners run last, so they find the new value and handle already in place.
  if (changed && notify) onValueChanged.Invoke(v);
}

void Scrollbar::UpdateVisuals() {
  UiRect* handle = handleRect.Get();
  if (!handle) return;
  int axis = Horizontal() ? 0 : 1;
  // The handle's start has only 1 - size_ of room: value 0.25 with size 0.2 spans 0.2 to 0.4, or
  // 0.6 to 0.8 when counted from the far end.
  float start = value_ * (1 - size_);
  if (FromMax()) start = 1 - size_ - start;
  handle->anchorMin[axis] = start;
  handle->anchorMax[axis] = start + size_;
  handle->anchorMin[1 - axis] = 0;
  handle->anchorMax[1 - axis] = 1;
}

bool Scrollbar::TrackPosition(glm::vec2 canvasPosition, float& t) const {
  UiNode node = LayoutOf(gameObject());
  glm::vec2 local;
  int axis = Horizontal() ? 0 : 1;
  float length = node.size[axis];
  if (!node.ToLocal(canvasPosition, local) || length <= 0) return false;
  float along = (local[axis] - node.LocalMin()[axis]) / length;
  if (FromMax()) along = 1 - along;
  // The handle's centre travels from size/2 to 1 - size/2.
  float travel = 1 - size_;
  // With size 0.2 a point at 0.3 gives (0.3 - 0.1) / 0.8 = 0.25. Points near the ends give results
  // outside 0..1, which Set clamps; a handle filling the track gives 0.
  t = travel <= 0 ? 0 : (along - size_ / 2) / travel;
  return true;
}

void Scrollbar::OnPointerDown(const PointerEvent& event) {
  float t;
  if (IsInteractable() && TrackPosition(event.position, t)) SetValue(t);
}

void Scrollbar::OnDrag(const PointerEvent& event) {
  float t;
  if (IsInteractable() && TrackPosition(event.position, t)) SetValue(t);
}

bool Scrollbar::OnMove(MoveDirection move) {
  int sign = StepAlong(move, Horizontal(),
                       direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom);
  if (sign == 0 || !IsInteractable()) return false;
  // One move equals one snap position, or a tenth of the range when there is no snapping. The
  // result is true even if the value was already at its end.
  float step = numberOfSteps > 1 ? 1.0f / static_cast<float>(numberOfSteps - 1) : 0.1f;
  SetValue(value_ + static_cast<float>(sign) * step);
  return true;
}

}  // namespace engine
