#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {
class Image;
class UiRect;
}  // namespace engine

namespace Valdrin::UI {

// The sliding on/off switch of the sound settings. Pressed by pointer, or through the UI focus
// (Submit) from keyboard and gamepad; the handle slides on real time, so it moves while paused.
class ToggleSwitch : public engine::Selectable, public engine::IPointerDownHandler {
 public:
  engine::Ref<engine::UiRect> switchToggle;
  engine::Ref<engine::Image> toggleImage;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Image> bgImage;
  std::string onIconSprite, offIconSprite, onSprite, offSprite, onBgSprite, offBgSprite;
  float moveTime = 0.25f;
  bool isOn = true;
  float onXPos = 0;
  float offXPos = 0;
  bool isOnStart = true;
  std::function<void(bool)> onSwitchState;

  // Takes effect when the switch is next enabled.
  void InitToggle(bool isOnValue, std::function<void(bool)> onSwitch);
  void SwitchToggle(bool state);
  void SwitchSprite(bool state);
  void MoveToggle(bool state);
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnSubmit() override { Press(); }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Press();
  engine::Tween move_;
};

}  // namespace Valdrin::UI
