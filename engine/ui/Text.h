#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

// A label inside the element's rectangle, aligned left, centre or right and centred vertically
// (the TextDraw's position is that anchor point: left edge, centre or right edge at mid-height).
// Labels do not catch the pointer unless raycastTarget is set.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 36;
  TextAlign alignment = TextAlign::Center;
  Color outline = Color::Clear();
  float outlineWidth = 0;
  // Wraps inside the rectangle's width.
  bool wrap = false;

  // The engine has no font: layout uses an estimate of 0.55 em per character. The front end
  // measures for real when it draws.
  static float EstimateWidth(std::string_view text, float fontSize);
  float PreferredWidth() const { return EstimateWidth(text, fontSize); }

  void DrawUi(DrawList& list, const UiNode& node, float alpha) const override;
};

}  // namespace engine
