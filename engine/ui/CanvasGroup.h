#pragma once

#include "engine/ui/UiComponent.h"

namespace engine {

// Opacity and input switch for a whole UI subtree: alpha multiplies through every child (and
// nested groups), interactable false disables every control below, blocksRaycasts false lets the
// pointer pass through to what lies underneath.
class CanvasGroup : public UiComponent {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // A group that starts a new scope ignores the groups above it.
  bool ignoreParentGroups = false;

 protected:
  void FileInto(UiElement& e) override { e.group = this; }
};

}  // namespace engine
