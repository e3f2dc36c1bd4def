#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (by id) stretched over the element's rectangle, or, with no sprite, a plain rectangle
// of the colour (with an optional outline and rounded corners) for panels and backdrops.
// fillAmount 0..1 shows part of it: horizontal from the left, vertical from the bottom, radial 360
// clockwise from the top.
class Image : public Graphic {
 public:
  std::string spriteId;
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  Color outline = Color::Clear();
  float outlineWidth = 0;
  float cornerRadius = 0;

  // Sizes the element to the sprite's own size from the UiSystem's sprite-size table; unknown
  // sprites log a warning and leave the size as it is. Returns whether it resized.
  bool SetNativeSize();

  void DrawUi(DrawList& list, const UiNode& node, float alpha) const override;
};

}  // namespace engine
