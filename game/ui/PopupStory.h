#pragma once

#include <functional>

#include "game/core/ui/Window.h"

namespace Valdrin::UI {

// The opening story shown on the first launch. Until its dialogue is authored it is a single
// page whose continue button ends the story.
class PopupStory : public Tessary::UI::Window {
 public:
  void SetEndStoryAction(std::function<void()> action) { onEndStory_ = std::move(action); }
  // Runs the end-of-story action once.
  void EndStory();
  void OnContinueButtonClick() { EndStory(); }

 private:
  std::function<void()> onEndStory_;
};

}  // namespace Valdrin::UI
