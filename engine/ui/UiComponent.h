#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class Mask;
class Selectable;
class UiRect;

// What the UI needs of one scene object, gathered once from its live UI components and kept by
// the UiSystem until one of them is enabled or disabled.
struct UiElement {
  UiRect* rect = nullptr;
  CanvasGroup* group = nullptr;
  Mask* mask = nullptr;
  Selectable* selectable = nullptr;
  Canvas* canvas = nullptr;
  std::vector<Graphic*> graphics;
};

// Base of the UI's components: tells the UiSystem when the set of live UI components of its
// object changes, and files itself into the object's UiElement.
class UiComponent : public Component {
 protected:
  void EngineEnable() override;
  void EngineDisable() override;
  // Called while the UiSystem rebuilds this object's element.
  virtual void FileInto(UiElement& element) = 0;

 private:
  friend class UiSystem;
};

}  // namespace engine
