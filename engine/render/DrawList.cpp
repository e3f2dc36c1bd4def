#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

Affine2 Affine2::Trs(glm::vec2 t, float degrees, glm::vec2 scale) {
  float r = degrees * 3.14159265358979f / 180.0f;
  float c = std::cos(r), s = std::sin(r);
  return {glm::vec2(c, s) * scale.x, glm::vec2(-s, c) * scale.y, t};
}

void DrawList::Clear() {
  world.clear();
  canvas.clear();
  next_ = 0;
}

void DrawList::Sort() {
  std::stable_sort(world.begin(), world.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    return a.order < b.order;
  });
}

}  // namespace engine
