#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "game/core/ui/InOutUIAnimation.h"
#include "game/prefabs/WindowPrefabs.h"

namespace Valdrin::Prefabs {

// A button action calling a member of a window that may be gone by the time it is pressed.
template <class T>
std::function<void()> Call(T* window, void (T::*method)()) {
  engine::Ref<T> ref = window;
  return [ref, method] {
    if (ref) (ref.Get()->*method)();
  };
}

template <class T>
T* MakeWindow(const UiKit& kit, engine::GameObject* layer, std::string name) {
  // Built inactive: components wake up on first show, after the builder has wired them.
  engine::GameObject* root = kit.world().CreateObject(std::move(name), layer, false);
  root->AddComponent<engine::UiRect>()->Stretch();
  root->AddComponent<engine::CanvasGroup>();
  root->AddComponent<Tessary::UI::InOutUIAnimation>();
  return root->AddComponent<T>();
}

}  // namespace Valdrin::Prefabs
