#include "game/ui/menus/MapSwipe.h"

#include <algorithm>

#include "engine/ui/Scrollbar.h"

namespace Valdrin::UI {

void MapSwipe::OnDrag(const engine::PointerEvent& event) {
  if (!scrollbar || pageCount < 2 || pageWidth <= 0) return;
  float span = pageWidth * static_cast<float>(pageCount - 1);
  // Dragging left brings the next page in.
  scrollbar->SetValue(std::clamp(scrollbar->value() - event.delta.x / span, 0.0f, 1.0f));
}

}  // namespace Valdrin::UI
