#pragma once

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

// One pointer (mouse or finger) event as a control receives it; positions in canvas units.
struct PointerEvent {
  int pointerId = 0;
  glm::vec2 position{0, 0};
  glm::vec2 pressPosition{0, 0};
  // Movement since the previous event of this pointer.
  glm::vec2 delta{0, 0};
  // The object the pointer went down on (the one receiving down, up and click).
  GameObject* pressTarget = nullptr;
};

// Components implement these to receive pointer events. The UiSystem hands an event to the
// nearest object, from the hit graphic up through its parents, that has a component implementing
// the interface; up, click and drag go to the objects found when the pointer went down.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// Down and up on the same object.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

// Every move of a pointer that went down on this object, until it goes up.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEvent& event) = 0;
};

}  // namespace engine
