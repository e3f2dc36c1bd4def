/*
 * Computes where UI elements lie on the canvas by composing nodes from the root down. LayoutOf
 * climbs the Transform parents to the nearest canvas, then feeds each LayoutChild result in as the
 * parent of the next. The finished node maps its corners out to the canvas, or maps canvas points
 * back through its inverse for hit tests. No layout is kept here, so UiRect::Node walks the chain
 * on each call.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UiNode::CanvasBounds(glm::vec2& min, glm::vec2& max) const {
  glm::vec2 a = LocalMin(), b = LocalMax();
  glm::vec2 corners[4] = {affine.Apply(a), affine.Apply({b.x, a.y}), affine.Apply(b),
                          affine.Apply({a.x, b.y})};
  min = max = corners[0];
  for (const glm::vec2& c : corners) {
    min = glm::min(min, c);
    max = glm::max(max, c);
  }
}

bool UiNode::Inverse(Affine2& out) const {
  float det = affine.x.x * affine.y.y - affine.y.x * affine.x.y;
  // Returns before writing, so `out` keeps its old value when the axes collapse. Otherwise a scale
  // of 2 with t = (10, 0) gives det 4, axes of 0.5 and t = (-5, 0).
  if (std::abs(det) < 1e-12f) return false;
  out.x = glm::vec2(affine.y.y, -affine.x.y) / det;
  out.y = glm::vec2(-affine.y.x, affine.x.x) / det;
  out.t = -(out.x * affine.t.x + out.y * affine.t.y);
  return true;
}

bool UiNode::ToLocal(glm::vec2 p, glm::vec2& local) const {
  Affine2 inverse;
  if (!Inverse(inverse)) return false;
  local = inverse.Apply(p);
  return true;
}

bool UiNode::Contains(glm::vec2 p) const {
  glm::vec2 local;
  if (!ToLocal(p, local)) return false;
  glm::vec2 a = LocalMin(), b = LocalMax();
  return local.x >= a.x && local.x <= b.x && local.y >= a.y && local.y <= b.y;
}

void UiRect::Stretch(float left, float top, float right, float bottom) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // With margins 10 and 30, a centred pivot and a parent 200 wide, the width is 160 and the offset
  // 5 - 15 = -10: the pivot lands at 90 and the edges at 10 and 170.
  sizeDelta = {-(left + right), -(top + bottom)};
  anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, top * (1 - pivot.y) - bottom * pivot.y};
}

UiNode LayoutChild(const UiNode& parent, const UiRect* rect, const GameObject& object) {
  glm::vec2 pmin = parent.LocalMin();
  glm::vec2 anchorMin = rect ? rect->anchorMin : glm::vec2(0);
  glm::vec2 anchorMax = rect ? rect->anchorMax : glm::vec2(1);
  glm::vec2 pivot = rect ? rect->pivot : glm::vec2(0.5f);
  glm::vec2 a = pmin + anchorMin * parent.size;
  glm::vec2 b = pmin + anchorMax * parent.size;
  UiNode node;
  // Margins wider than the parent give an empty rectangle, not an inverted one.
  node.size = glm::max(b - a + (rect ? rect->sizeDelta : glm::vec2(0)), glm::vec2(0));
  node.pivot = pivot;
  glm::vec2 at = a + (b - a) * pivot + (rect ? rect->anchoredPosition : glm::vec2(0));
  const Transform& t = object.transform();
  glm::vec3 s = t.LocalScale();
  node.affine = parent.affine * Affine2::Trs(at, t.LocalRotation(), {s.x, s.y});
  return node;
}

UiNode LayoutOf(const GameObject& object) {
  std::vector<const GameObject*> chain;
  const Canvas* canvas = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    const GameObject& g = t->gameObject();
    // Stops before the push: the canvas object takes the root node itself and is not laid out as a
    // child.
    if ((canvas = g.GetComponent<Canvas>())) break;
    chain.push_back(&g);
  }
  UiNode node = canvas ? canvas->RootNode() : Canvas::DefaultRootNode();
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    node = LayoutChild(node, (*it)->GetComponent<UiRect>(), **it);
  return node;
}

UiNode UiRect::Node() const { return LayoutOf(gameObject()); }

}  // namespace engine
