/*
 * Turns presses, drags and focus moves into a clamped value and shows it by moving anchors. The
 * input handlers all reach Set through SetValue. Set stores and draws the value before it
 * notifies, so a listener reads the new state.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

float Slider::NormalizedValue() const {
  // Guards the division. A reversed range still works: from 10 to 0, value 4 gives -6 / -10 = 0.6.
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  int axis = Horizontal() ? 0 : 1;
  bool fromMax = FromMax();
  if (UiRect* fill = fillRect.Get()) {
    // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 from the far edge.
    fill->anchorMin[axis] = fromMax ? 1 - t : 0;
    fill->anchorMax[axis] = fromMax ? 1 : t;
    fill->anchorMin[1 - axis] = 0;
    fill->anchorMax[1 - axis] = 1;
  }
  if (UiRect* handle = handleRect.Get()) {
    float at = fromMax ? 1 - t : t;
    handle->anchorMin[axis] = handle->anchorMax[axis] = at;
    handle->anchorMin[1 - axis] = 0;
    handle->anchorMax[1 - axis] = 1;
  }
}

void Slider::FromPointer(glm::vec2 canvasPosition) {
  UiNode node = LayoutOf(gameObject());
  glm::vec2 local;
  if (!node.ToLocal(canvasPosition, local)) return;
  int axis = Horizontal() ? 0 : 1;
  float length = node.size[axis];
  // A rectangle without length has no fraction to compute.
  if (length <= 0) return;
  float t = (local[axis] - node.LocalMin()[axis]) / length;
  SetNormalizedValue(std::clamp(FromMax() ? 1 - t : t, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEvent& event) {
  if (IsInteractable()) FromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (IsInteractable()) FromPointer(event.position);
}

bool Slider::OnMove(MoveDirection move) {
  int sign = StepAlong(move, Horizontal(),
                       direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom);
  // False hands the move back to focus navigation; at the end of the range the slider still
  // returns true and keeps the focus.
  if (sign == 0 || !IsInteractable()) return false;
  float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
  SetValue(value_ + static_cast<float>(sign) * step);
  return true;
}

}  // namespace engine
