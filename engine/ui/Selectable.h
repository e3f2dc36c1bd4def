#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiComponent.h"

namespace engine {

enum class MoveDirection { Up, Down, Left, Right };

// +1 or -1 when a focus move runs along a control's axis (right and up count as "more", or the
// opposite when the control grows leftwards or downwards), 0 when it crosses the axis.
inline int StepAlong(MoveDirection move, bool horizontal, bool growsBackwards) {
  bool along = horizontal ? (move == MoveDirection::Left || move == MoveDirection::Right)
                          : (move == MoveDirection::Up || move == MoveDirection::Down);
  if (!along) return 0;
  bool more = move == MoveDirection::Right || move == MoveDirection::Up;
  return more != growsBackwards ? 1 : -1;
}

// Base of the controls the player presses or focuses: interactable flag, state tints of the target
// graphic (normal, highlighted when hovered or focused, pressed) and the disabled look, where the
// whole control is drawn at `disabledAlpha` (40 % opacity).
class Selectable : public UiComponent {
 public:
  bool interactable = true;
  // Tinted by state; the first graphic on this object when unset.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor = {0.96f, 0.96f, 0.96f, 1};
  Color pressedColor = {0.78f, 0.78f, 0.78f, 1};
  float disabledAlpha = 0.4f;
  // Reached by keyboard and gamepad focus navigation.
  bool navigable = true;

  // Own flag, active, and every canvas group above (up to one that ignores its parents) lets it.
  bool IsInteractable() const;
  bool IsPressed() const { return pressCount_ > 0; }

  // UiSubmit while focused.
  virtual void OnSubmit() {}
  // A focus move while focused; return true to keep the focus (a slider steps its value instead).
  virtual bool OnMove(MoveDirection) { return false; }

 protected:
  void FileInto(UiElement& e) override { e.selectable = this; }

 private:
  friend class UiSystem;
  int pressCount_ = 0;
};

}  // namespace engine
