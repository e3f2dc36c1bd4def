#pragma once

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiRect.h"
#include "game/core/ui/InOutUIAnimation.h"
#include "game/prefabs/WindowPrefabs.h"

namespace Valdrin::Prefabs {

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
