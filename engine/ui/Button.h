#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Calls onClick when clicked (down and up on it) or submitted while focused, if interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;

  // Clicks it from code (also when not interactable, like a script would).
  void Press() { onClick.Invoke(); }

  void OnPointerClick(const PointerEvent&) override {
    if (IsInteractable()) Press();
  }
  void OnSubmit() override {
    if (IsInteractable()) Press();
  }
};

}  // namespace engine
