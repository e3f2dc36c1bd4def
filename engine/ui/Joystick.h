#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class UiRect;

// The on-screen stick, found by name through UiSystem::FindJoystick. While a pointer that went
// down on it drags, Horizontal() and Vertical() (-1..1, up positive) follow that pointer's offset
// from the stick's centre over its radius; otherwise they read the Input axes named below, so
// keyboard and gamepad drive the same reader. Only the first pointer on it counts; it keeps
// steering wherever that finger slides until it lifts. A floating stick is placed under the finger
// that goes down on its JoystickArea and goes back home when that finger lifts.
class Joystick : public UiComponent, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  std::string name;
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  // The knob, moved within the stick; optional.
  Ref<UiRect> handle;
  // How far the knob travels, as a fraction of the radius.
  float handleRange = 1;
  // Offsets below this fraction of the radius read as 0.
  float deadZone = 0;
  // Whether a JoystickArea press places the stick under the finger.
  bool floating = false;

  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }
  glm::vec2 Direction() const;
  bool IsDragged() const { return pointerId_ >= 0; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  // A press on the stick's JoystickArea: re-centres a floating stick there, then steers.
  void PressAt(const PointerEvent& event);

 protected:
  void EngineEnable() override;
  void EngineDisable() override;
  void FileInto(UiElement&) override {}

 private:
  void Follow(glm::vec2 canvasPosition);
  void Release();

  int pointerId_ = -1;
  glm::vec2 drag_{0, 0};
  // Where a floated stick goes back to.
  std::optional<glm::vec2> home_;
};

// The part of the screen (a transparent raycast-target graphic under the other controls) where a
// finger going down drives `joystick`: it floats there when the stick is floating, and is ignored
// otherwise.
class JoystickArea : public Behaviour,
                     public IPointerDownHandler,
                     public IDragHandler,
                     public IPointerUpHandler {
 public:
  Ref<Joystick> joystick;

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
};

}  // namespace engine
