#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class UiRect;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, set by pressing or dragging along the slider's rectangle
// or, while focused, by the navigation buttons along its direction. The fill rectangle's anchors
// cover the filled part of its parent; the handle's anchors sit at the value.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<UiRect> fillRect;
  Ref<UiRect> handleRect;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); notifies only when it changes.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }
  // Re-applies the range to the value after minValue, maxValue or wholeNumbers changed.
  void Refresh() { Set(value_, true); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  bool OnMove(MoveDirection direction) override;

 protected:
  void Awake() override { UpdateVisuals(); }

 private:
  void Set(float v, bool notify);
  void FromPointer(glm::vec2 canvasPosition);
  void UpdateVisuals();
  bool Horizontal() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  }
  // Anchors run from the top-left, so right-to-left and bottom-to-top fill from the far edge.
  bool FromMax() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::BottomToTop;
  }

  float value_ = 0;
};

}  // namespace engine
