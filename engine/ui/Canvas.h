#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/UiRect.h"

namespace engine {

// Root of a UI tree. Its children are laid out in a `referenceSize` rectangle that is scaled to fit
// the 1920 x 1080 canvas pass of the draw list (centred when the aspect differs); the front end
// scales that pass to the window. Canvases draw in ascending sortOrder, and the highest gets the
// pointer first.
class Canvas : public UiComponent {
 public:
  glm::vec2 referenceSize{1920, 1080};
  int sortOrder = 0;

  // Node of the canvas rectangle: origin at its top-left corner.
  UiNode RootNode() const;
  static UiNode DefaultRootNode();

 protected:
  void EngineEnable() override;
  void EngineDisable() override;
  void FileInto(UiElement& e) override { e.canvas = this; }
};

}  // namespace engine
