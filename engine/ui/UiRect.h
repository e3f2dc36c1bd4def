#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/UiComponent.h"
#include "engine/render/DrawList.h"

namespace engine {

class GameObject;

// Where a UI element sits in canvas space (reference units, origin top-left, y down): `affine` maps
// the element's local space, whose origin is its pivot point, to the canvas.
struct UiNode {
  Affine2 affine;
  glm::vec2 size{0, 0};
  glm::vec2 pivot{0.5f, 0.5f};

  // The element's rectangle in its own local space.
  glm::vec2 LocalMin() const { return -pivot * size; }
  glm::vec2 LocalMax() const { return (glm::vec2(1) - pivot) * size; }
  glm::vec2 LocalCenter() const { return (glm::vec2(0.5f) - pivot) * size; }
  // Axis-aligned bounds of the rectangle on the canvas (exact when not rotated).
  void CanvasBounds(glm::vec2& min, glm::vec2& max) const;
  // Canvas point to local point; false when the element is scaled to nothing.
  bool ToLocal(glm::vec2 canvasPoint, glm::vec2& local) const;
  // The canvas-to-local map; false when the element is scaled to nothing.
  bool Inverse(Affine2& out) const;
  bool Contains(glm::vec2 canvasPoint) const;
};

// The rectangle of a UI element relative to its parent's rectangle, as anchors, pivot, anchored
// position and size delta. Anchors and pivot are fractions of the parent (0,0 = top-left, y down).
// The object's Transform adds its local scale and z-rotation around the pivot; its local position
// is not used by the UI (move an element through anchoredPosition). An object without a UiRect
// inside a canvas fills its parent.
class UiRect : public UiComponent {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0, 0};
  glm::vec2 sizeDelta{100, 100};

  // Shorthands for the common layouts.
  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Fills the parent, less the given margins.
  void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

  // Computed from the parent chain up to the canvas (or the full canvas when there is none).
  UiNode Node() const;
  glm::vec2 Size() const { return Node().size; }
  // Axis-aligned rectangle on the canvas.
  void CanvasRect(glm::vec2& min, glm::vec2& max) const { Node().CanvasBounds(min, max); }

 protected:
  void FileInto(UiElement& e) override { e.rect = this; }
};

// Layout of one element inside its parent's node; `rect` may be null (fills the parent).
UiNode LayoutChild(const UiNode& parent, const UiRect* rect, const GameObject& object);
// Layout of any object from its canvas down (walks up the parents).
UiNode LayoutOf(const GameObject& object);

}  // namespace engine
