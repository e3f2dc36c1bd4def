/*
 * Resizes an image to its sprite and turns it into draw list entries. DrawUi takes one of three
 * paths: a sprite is passed on with its fill settings, a partial radial fill without a sprite
 * becomes a polygon, and other plain fills become a rectangle cut down to the visible part. The
 * element's node supplies the placement for all three.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Image::SetNativeSize() {
  auto size = world().Get<UiSystem>().SpriteSize(spriteId);
  if (!size) {
    world().log().Warning("Image '{}': no size known for sprite '{}'", gameObject().name, spriteId);
    return false;
  }
  UiRect* rect = GetComponent<UiRect>();
  if (!rect) rect = gameObject().AddComponent<UiRect>();
  // The native size is the rectangle's size, whatever its anchors span.
  glm::vec2 span = rect->Size() - rect->sizeDelta;
  rect->sizeDelta = *size - span;
  return true;
}

namespace {

// Pie of a radial fill: centre, then the rim from the top clockwise (y down) over `amount` turns.
std::vector<glm::vec2> RadialPolygon(glm::vec2 center, glm::vec2 half, float amount) {
  constexpr int kSegments = 48;
  // A full turn gets 48 steps and a smaller fill proportionally fewer, with at least one so the
  // division below is valid.
  int steps = std::max(1, static_cast<int>(std::ceil(amount * kSegments)));
  std::vector<glm::vec2> points{center};
  for (int i = 0; i <= steps; ++i) {
    float turn = amount * static_cast<float>(i) / static_cast<float>(steps);
    float a = turn * 6.2831853f;
    glm::vec2 dir{std::sin(a), -std::cos(a)};
    // Stretch the circle to the rectangle's edge so a full fill covers the whole rectangle.
    float reach = 1.0f / std::max(std::abs(dir.x), std::abs(dir.y));
    // At an eighth of a turn both parts of dir are about 0.707, so reach is about 1.414 and the
    // point lands on the rectangle's corner.
    points.push_back(center + dir * reach * half);
  }
  return points;
}

}  // namespace

void Image::DrawUi(DrawList& list, const UiNode& node, float alpha) const {
  float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  Color drawn = DrawnColor(alpha);
  if (fill <= 0 || drawn.a <= 0) return;
  if (!spriteId.empty()) {
    SpriteDraw s;
    s.spriteId = spriteId;
    s.transform = node.affine;
    s.size = node.size;
    s.pivot = node.pivot;
    s.color = drawn;
    s.fillAmount = fill;
    s.fillMethod = fillMethod;
    list.AddCanvas(std::move(s));
    return;
  }
  ShapeDraw shape;
  shape.fill = drawn;
  shape.outline = outline;
  // The outline takes the group alpha directly because DrawnColor applied it only to the fill
  // colour.
  shape.outline.a *= alpha;
  shape.outlineWidth = outlineWidth;
  shape.cornerRadius = cornerRadius;
  glm::vec2 min = node.LocalMin(), max = node.LocalMax();
  if (fill < 1 && fillMethod == FillMethod::Radial360) {
    shape.kind = ShapeKind::Polygon;
    shape.transform = node.affine;
    shape.points = RadialPolygon((min + max) * 0.5f, (max - min) * 0.5f, fill);
    list.AddCanvas(std::move(shape));
    return;
  }
  if (fill < 1 && fillMethod == FillMethod::Horizontal) max.x = min.x + (max.x - min.x) * fill;
  // Since y grows downwards, the bottom edge stays and the top moves: a height of 100 from y 0 at
  // fill 0.25 leaves 75 to 100.
  if (fill < 1 && fillMethod == FillMethod::Vertical) min.y = max.y - (max.y - min.y) * fill;
  shape.kind = ShapeKind::Rect;
  shape.size = max - min;
  // The shape is moved to the centre of the part that is left, so a cut rectangle keeps its fixed
  // edge in place.
  shape.transform = node.affine * Affine2::Translation((min + max) * 0.5f);
  list.AddCanvas(std::move(shape));
}

}  // namespace engine
