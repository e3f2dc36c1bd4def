#pragma once

#include <glm/vec4.hpp>

#include "engine/ui/UiComponent.h"

namespace engine {

// Rectangular clipping of this element and everything below it to its own rectangle shrunk by
// four insets. Clipped parts are neither drawn nor hit by the pointer. Insets are in the element's
// units, in the order left, bottom, right, top.
class Mask : public UiComponent {
 public:
  glm::vec4 padding{0, 0, 0, 0};

  void SetInsets(float left, float bottom, float right, float top) { padding = {left, bottom, right, top}; }
  float Left() const { return padding.x; }
  float Bottom() const { return padding.y; }
  float Right() const { return padding.z; }
  float Top() const { return padding.w; }

 protected:
  void FileInto(UiElement& e) override { e.mask = this; }
};

}  // namespace engine
