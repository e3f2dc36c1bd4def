#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/prefabs/UiKit.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Valdrin::UI {
class TutorialUI;
}

namespace Valdrin::Prefabs {

struct OverlayStep {
  // The menu's own button: the overlay lays a copy of it over it, which does what it does.
  engine::Button* button = nullptr;
  std::string dialog;
  // What the copy does instead of pressing the menu's button; optional.
  std::function<void()> action;
};

// The button named `name` under `root` (depth first), or null.
engine::Button* FindButton(engine::GameObject& root, std::string_view name);

// The menu tutorial overlay over `menu` (built last, so it covers the whole menu), hidden.
UI::TutorialUI* BuildTutorialOverlay(const UiKit& kit, engine::GameObject* menu,
                                     const std::vector<OverlayStep>& steps, std::string dialogEnd);

}  // namespace Valdrin::Prefabs
