#pragma once

namespace engine {
class GameObject;
}

namespace Valdrin::Prefabs {

class UiKit;

// The control layout editor (UI::PopupControlLayout): a picture of each movable control of the
// gameplay screen over a dark backdrop, and the tool panel at the top.
void BuildControlLayoutEditor(const UiKit& kit, engine::GameObject* layer);

}  // namespace Valdrin::Prefabs
