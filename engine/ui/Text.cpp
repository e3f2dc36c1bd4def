/*
 * Estimates label widths and turns a label into one TextDraw in canvas space.
 */
#include "engine/ui/Text.h"

#include <glm/geometric.hpp>

namespace engine {

float Text::EstimateWidth(std::string_view text, float fontSize) {
  size_t characters = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++characters;  // count code points, not UTF-8 continuation bytes
  // Two characters at size 36 give 0.55 * 36 * 2 = 39.6, however many bytes they take.
  return 0.55f * fontSize * static_cast<float>(characters);
}

void Text::DrawUi(DrawList& list, const UiNode& node, float alpha) const {
  if (text.empty()) return;
  TextDraw t;
  t.text = text;
  t.align = alignment;
  glm::vec2 min = node.LocalMin(), max = node.LocalMax();
  float y = (min.y + max.y) * 0.5f;
  float x = alignment == TextAlign::Left ? min.x : alignment == TextAlign::Right ? max.x : (min.x + max.x) * 0.5f;
  t.position = node.affine.Apply({x, y});
  // The length of the transformed y axis is the vertical scale, unaffected by rotation; wrapping
  // uses the x axis because it limits width.
  float scale = glm::length(node.affine.y);
  t.fontSize = fontSize * scale;
  t.color = DrawnColor(alpha);
  t.outline = outline;
  t.outline.a *= alpha;
  t.outlineWidth = outlineWidth * scale;
  if (wrap) t.wrapWidth = (max.x - min.x) * glm::length(node.affine.x);
  list.AddCanvas(std::move(t));
}

}  // namespace engine
