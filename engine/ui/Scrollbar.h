#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class UiRect;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A scroll position 0..1 with a handle covering `size` (0..1) of the track. Pressing the track
// centres the handle on the pointer; dragging moves it with the pointer. numberOfSteps > 1 snaps
// the value to that many positions.
class Scrollbar : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
  Ref<UiRect> handleRect;
  int numberOfSteps = 0;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  void SetSize(float s);

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  bool OnMove(MoveDirection direction) override;

 protected:
  void Awake() override { UpdateVisuals(); }

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  bool Horizontal() const {
    return direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft;
  }
  bool FromMax() const {
    return direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::BottomToTop;
  }
  // Position 0..1 along the track of a canvas point, as a value for the handle's centre.
  bool TrackPosition(glm::vec2 canvasPosition, float& t) const;

  float value_ = 0;
  float size_ = 0.2f;
};

}  // namespace engine
