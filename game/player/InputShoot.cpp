/*
 * Merges pointer and control input into one held state and tells listeners only when that state
 * changes. GunActionBtn turns a single press into a call on the current hero.
 */
#include "game/player/InputShoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/player/ButtonPressLook.h"
#include "game/player/CharacterBase.h"

namespace Valdrin::Player {

void InputShoot::OnPointerDown(const engine::PointerEvent&) {
  bool was = Held();
  pointerHeld_ = true;
  // Silent if the control already holds the button: key down, touch down, key up sends a single
  // true, and false follows when the touch ends.
  if (!was) Hold(true);
}

void InputShoot::OnPointerUp(const engine::PointerEvent&) {
  if (!pointerHeld_) return;
  pointerHeld_ = false;
  if (!Held()) Hold(false);
}

void InputShoot::Update() {
  auto& input = world().Get<engine::Input>();
  bool down = input.GetButton(control);
  if (down == controlHeld_) return;
  bool was = Held();
  controlHeld_ = down;
  if (down) ShowButtonPress(gameObject());
  if (Held() != was) Hold(Held());
}

void InputShoot::OnDisable() {
  // A button that goes away mid-press lets go, so no gun keeps firing on its own.
  bool was = Held();
  // Cleared before Hold, so a listener that asks Held() already gets false.
  pointerHeld_ = controlHeld_ = false;
  if (was) Hold(false);
}

void InputShoot::Hold(bool held) {
  if (holdImage) holdImage->SetActive(held);
  onHold.Invoke(held);
}

void GunActionBtn::OnPointerDown(const engine::PointerEvent&) {
  Press();
}

void GunActionBtn::Update() {
  std::string_view name = !control.empty()              ? std::string_view(control)
                          : action == Action::changeGun ? Controls::kChangeGun
                                                        : Controls::kReload;
  if (!world().Get<engine::Input>().GetButtonDown(name)) return;
  ShowButtonPress(gameObject());
  Press();
}

void GunActionBtn::Press() {
  auto* hero = Controller::CharacterBase::instance();
  // A press while no hero exists is ignored.
  if (!hero) return;
  if (action == Action::reload)
    hero->ReloadBullet();
  else
    hero->ChangeGun();
}

}  // namespace Valdrin::Player
