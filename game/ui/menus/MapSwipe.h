#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Scrollbar;
}

namespace Valdrin::UI {

// Dragging across the campaign map swipes its pages: the pointer's sideways movement moves the
// paging scrollbar by the same share of the pages' width; the paging list snaps on release.
class MapSwipe : public engine::Behaviour, public engine::IDragHandler {
 public:
  engine::Ref<engine::Scrollbar> scrollbar;
  float pageWidth = 1;
  int pageCount = 1;

  void OnDrag(const engine::PointerEvent& event) override;
};

}  // namespace Valdrin::UI
