#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "game/core/Controls.h"

namespace engine {
class GameObject;
}

namespace Valdrin::Player {

// The fire button, held to fire: pointer down (touch, mouse) or its Input control going down
// (keyboard, gamepad, scripts) calls onHold(true), letting go onHold(false). The guns and the
// automatic shooting controller add and remove themselves as listeners.
class InputShoot : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
 public:
  engine::Multicast<bool> onHold;
  // Shown while the button is held; optional.
  engine::Ref<engine::GameObject> holdImage;
  std::string control{Controls::kFire};

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
  // Held by the pointer or by the control.
  bool Held() const { return pointerHeld_ || controlHeld_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Hold(bool held);

  bool pointerHeld_ = false;
  bool controlHeld_ = false;
};

// The reload and change-gun buttons: a pointer down or the Input control's press calls the
// hero's ReloadBullet or ChangeGun.
class GunActionBtn : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  enum class Action { reload, changeGun };
  Action action = Action::reload;
  // Empty: the control named after the action (Reload, ChangeGun).
  std::string control;

  void OnPointerDown(const engine::PointerEvent& event) override;

 protected:
  void Update() override;

 private:
  void Press();
};

}  // namespace Valdrin::Player
