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
  // Items are large (a sprite carries its id), so the small keys are sorted and each item is then
  // moved once, instead of moving items at every step of the sort.
  keys_.clear();
  keys_.reserve(world.size());
  bool sorted = true;
  for (std::uint32_t i = 0; i < world.size(); ++i) {
    keys_.push_back({world[i].sortingLayer, world[i].order, i});
    if (i > 0) {
      const SortKey& a = keys_[i - 1];
      const SortKey& b = keys_[i];
      sorted = sorted && (a.layer < b.layer || (a.layer == b.layer && a.order <= b.order));
    }
  }
  if (sorted) return;
  // The index breaks ties, so equal keys keep their submission order.
  std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
  });
  scratch_.clear();
  scratch_.reserve(world.size());
  for (const SortKey& k : keys_) scratch_.push_back(std::move(world[k.index]));
  world.swap(scratch_);
}

}  // namespace engine
