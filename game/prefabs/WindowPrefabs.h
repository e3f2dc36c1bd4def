#pragma once

#include <string>

#include "game/prefabs/UiKit.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace Tessary::UI {
class UIManager;
class Window;
}  // namespace Tessary::UI

// The UI root and one builder per window. Each builder creates its window, inactive, under the
// given layer: a full-screen root with the window's class, its in/out animation and an opacity
// group (which also keeps keyboard and gamepad focus inside the window on top).
namespace Valdrin::Prefabs {

// Canvas, background, menu and popup layers with their backdrops, the iris images and every
// window; the UIManager on the root is wired to all of it. The caller keeps it across scene loads.
engine::GameObject* BuildUIRoot(engine::World& world);

// The common frame of every window: returns the window's root (inactive) with T, InOutUIAnimation
// and CanvasGroup on it.
template <class T>
T* MakeWindow(const UiKit& kit, engine::GameObject* layer, std::string name);

void BuildMenus(const UiKit& kit, engine::GameObject* menuLayer);
void BuildPopups(const UiKit& kit, engine::GameObject* popupLayer);

}  // namespace Valdrin::Prefabs
