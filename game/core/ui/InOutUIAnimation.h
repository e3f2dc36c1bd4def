#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/config/MapAndUiEnums.h"

namespace engine {
class CanvasGroup;
class GameObject;
class UiRect;
}  // namespace engine

namespace Tessary::UI {

// Opening and closing motion of a window: fade, slide in from off-screen and, optionally, the
// children of rootItem popping up one after another. Everything runs on real time so windows
// animate while the game is paused.
class InOutUIAnimation : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  bool useFade = true;
  bool useMove = true;
  float animTime = 0.6f;
  float itemShowTime = 0.1f;
  engine::Ref<engine::GameObject> rootItem;
  StartTo startTo = StartTo::top;
  // Resting anchored position (x, y of the window's rectangle; z unused).
  glm::vec3 posEnd{0, 0, 0};
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::UiRect> rectTransform;

  // Off-screen start per startTo, in the design's y-up units: top (0, 1500), down (0, -1500),
  // left (3000, 0), right (-3000, 0). Our canvas runs y down, so the rectangle is placed at
  // (x, -y): "top" still comes from above the screen.
  static glm::vec3 StartPosition(StartTo startTo);

  void WindowIn(Action complete);
  void WindowOut(Action complete);
  // The out-animation is running (its completion still to come).
  bool IsGoingOut() const;
  void ItemShowAgain();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void TakeComponents();
  void KillTweens();
  glm::vec2 StartAnchored() const;
  glm::vec2 EndAnchored() const { return {posEnd.x, posEnd.y}; }
  // Wraps `complete` so that only the first finishing tween calls it.
  Action Once(Action complete);
  engine::Routine ItemShow();

  std::vector<engine::Tween> running_;
  bool goingOut_ = false;
};

}  // namespace Tessary::UI
