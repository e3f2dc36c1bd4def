#pragma once

#include "engine/ui/UiComponent.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Something the UI draws inside its element's rectangle. A raycast target catches the pointer
// (and so blocks whatever lies below it); events then go to the nearest handler up the hierarchy.
class Graphic : public UiComponent {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // State colour of the control that owns this graphic (normal, highlighted, pressed); set by the
  // control, multiplied into `color` when drawn, so tweens on `color` and state tints combine.
  Color stateTint = Color::White();

  // `alpha` is what the canvas groups and disabled controls above leave of the opacity.
  virtual void DrawUi(DrawList& list, const UiNode& node, float alpha) const = 0;

 protected:
  void FileInto(UiElement& e) override { e.graphics.push_back(this); }
  Color DrawnColor(float alpha) const {
    Color c = color * stateTint;
    c.a *= alpha;
    return c;
  }
};

}  // namespace engine
