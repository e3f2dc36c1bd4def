/*
 * Gives the root node that scales and centres a canvas's reference rectangle within the draw
 * list's canvas pass, and keeps the canvas registered with the UiSystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiNode Canvas::RootNode() const {
  UiNode node;
  // Sides below 1 are raised to 1 so the divisions below stay finite.
  node.size = glm::max(referenceSize, glm::vec2(1));
  node.pivot = {0, 0};
  // The smaller ratio keeps the whole rectangle visible: a 960 x 1080 reference gets scale 1 and a
  // left offset of 480.
  float scale = std::min(DrawList::kCanvasWidth / node.size.x, DrawList::kCanvasHeight / node.size.y);
  glm::vec2 offset = (glm::vec2(DrawList::kCanvasWidth, DrawList::kCanvasHeight) - node.size * scale) * 0.5f;
  node.affine = Affine2::Trs(offset, 0, {scale, scale});
  return node;
}

UiNode Canvas::DefaultRootNode() {
  UiNode node;
  node.size = {DrawList::kCanvasWidth, DrawList::kCanvasHeight};
  node.pivot = {0, 0};
  return node;
}

void Canvas::EngineEnable() {
  UiComponent::EngineEnable();
  world().Get<UiSystem>().AddCanvas(*this);
}
void Canvas::EngineDisable() {
  UiComponent::EngineDisable();
  world().Get<UiSystem>().RemoveCanvas(*this);
}

}  // namespace engine
