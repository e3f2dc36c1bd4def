#include "game/ui/PopupStory.h"

namespace Valdrin::UI {

void PopupStory::EndStory() {
  // Taken first, so a second press during the closing animation starts no second level.
  auto action = std::move(onEndStory_);
  onEndStory_ = nullptr;
  if (action) action();
}

}  // namespace Valdrin::UI
