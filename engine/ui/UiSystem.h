#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/render/Color.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;
class Joystick;
class World;

// The UI of a World: draws every canvas into the draw list's canvas pass, routes pointers to the
// topmost control under them, moves the keyboard/gamepad focus and keeps the sprite-size table.
//
// Pointers (the front end calls these with canvas positions: 1920 x 1080 units, y down): down
// goes to the topmost raycast-target graphic under the pointer that no mask clips and no
// non-blocking canvas group hides; the event goes to the nearest object up from it with a
// handler. Up, click (down and up on the same object) and drag go to the objects found on down.
// Each pointer id is tracked on its own, so several fingers work at once.
//
// Focus: the Input buttons of NavigationControls move the focus between interactable selectables
// of the topmost window (outermost canvas group below the canvas, last drawn first) to the nearest
// one in that direction; UiSubmit presses the focused one. Windows give the focus to their main
// action as they open (hidden: Enter works at once); the first navigation press shows the outline
// where the focus is, the next ones move it. Pointer presses hide it again. The outline is drawn
// with its control (covered by what is drawn above it, faded with its window) and not while the
// control does not take input.
class UiSystem : public System {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

  enum class PointerPhase { Down, Move, Up };
  // Hears every pointer event as it comes in, before it is routed (a recording keeps them).
  std::function<void(PointerPhase, int pointerId, glm::vec2 canvasPosition)> pointerObserver;

  void PointerDown(int pointerId, glm::vec2 canvasPosition);
  void PointerMove(int pointerId, glm::vec2 canvasPosition);
  void PointerUp(int pointerId, glm::vec2 canvasPosition);
  bool IsPointerDown(int pointerId) const;
  bool AnyPointerDown() const;
  // The object whose graphic would catch a pointer at this position (null when none).
  GameObject* Raycast(glm::vec2 canvasPosition);

  Joystick* FindJoystick(std::string_view name) const;

  // A finger that went down on a button (a control without a drag handler) and slides onto
  // another one lets go of the first and presses the second; off: it keeps the first until it
  // lifts. Controls that follow a drag (the joystick, sliders) always keep their finger.
  bool slideBetweenButtons = false;

  // Told of every pointer press that reaches a control (and of the button a finger slides onto),
  // after the control's own handlers: touch feedback such as a short vibration hangs here.
  std::function<void(GameObject& pressed)> onPress;

  // Sizes of sprites by id, for Image::SetNativeSize; the front end or content fills it.
  void RegisterSpriteSize(std::string spriteId, glm::vec2 size);
  std::optional<glm::vec2> SpriteSize(std::string_view spriteId) const;

  Selectable* Focused() const { return focused_.Get(); }
  void SetFocus(Selectable* selectable, bool visible = true);
  bool FocusVisible() const { return focusVisible_ && focused_; }
  Color focusColor = Color::Rgb(0xF2C14E);
  float focusWidth = 4;

  // Called by the UI components.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void AddJoystick(Joystick& joystick);
  void RemoveJoystick(Joystick& joystick);
  void Invalidate(const GameObject& object) {
    elements_.erase(&object);
    hitsStale_ = true;
  }

  int Order() const override { return -50; }
  void EarlyUpdate() override;
  void BuildDrawList(DrawList& list) override;

 private:
  struct Clip {
    bool active = false;
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};
    bool Contains(glm::vec2 p) const {
      return !active || (p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y);
    }
  };
  struct Pointer {
    int id = 0;
    glm::vec2 position{0, 0};
    glm::vec2 pressPosition{0, 0};
    bool down = false;
    Ref<GameObject> pressTarget;
    Ref<GameObject> dragTarget;
    Ref<Selectable> pressedSelectable;
    Ref<Selectable> hovered;
  };
  struct Candidate {
    Selectable* selectable;
    glm::vec2 center;
    const GameObject* scope;
  };

  const UiElement& ElementOf(const GameObject& object);
  std::vector<Canvas*> RootCanvases() const;
  static Clip Intersect(const Clip& clip, const UiNode& node, const Mask& mask);

  // What the walk down the tree carries from parents to children.
  struct Inherited {
    float alpha = 1;
    bool groupsInteractable = true;
    bool dimmed = false;
    Clip clip;
  };
  // A graphic as the last frame drew it.
  struct HitEntry {
    Ref<Graphic> graphic;
    // Canvas to local space, worked out once when drawn; a degenerate node gets an empty rect.
    Affine2 toLocal;
    glm::vec2 min{0, 0}, max{-1, -1};
    Clip clip;
    bool Contains(glm::vec2 p) const {
      if (!clip.Contains(p)) return false;
      glm::vec2 l = toLocal.Apply(p);
      return l.x >= min.x && l.x <= max.x && l.y >= min.y && l.y <= max.y;
    }
  };

  void DrawNode(DrawList& list, GameObject& object, const UiElement& element, const UiNode& node,
                Inherited state);
  // Whether a recorded graphic catches the pointer now: a raycast target, active and enabled,
  // with no canvas group above it letting the pointer through.
  bool StillBlocks(const Graphic& graphic);
  GameObject* HitNode(GameObject& object, const UiElement& element, const UiNode& node, bool blocks,
                      Clip clip, glm::vec2 p);
  PointerEvent EventFor(const Pointer& pointer, glm::vec2 delta) const;
  Pointer* FindPointer(int pointerId);
  void ReleasePressed(Pointer& pointer);
  void SlideOnto(Pointer& pointer, glm::vec2 position);

  void CollectCandidates(GameObject& object, const UiElement& element, const UiNode& node,
                         const GameObject* scope, bool groupsInteractable,
                         std::vector<Candidate>& out);
  void Navigate(MoveDirection direction);
  void DrawFocus(DrawList& list, const UiNode& node, float alpha);

  World& world_;
  std::vector<Canvas*> canvases_;
  std::vector<Joystick*> joysticks_;
  std::unordered_map<const GameObject*, UiElement> elements_;
  size_t visited_ = 0;
  // Graphics in draw order with the rectangles and clips the last BuildDrawList gave them: pointers
  // between frames hit what the player saw (flags such as raycastTarget and blocksRaycasts are
  // read live). Any UI component enabled or disabled since then makes the next raycast walk the
  // tree instead.
  std::vector<HitEntry> hits_;
  bool hitsStale_ = true;
  std::vector<Pointer> pointers_;
  std::map<std::string, glm::vec2, std::less<>> spriteSizes_;
  Ref<Selectable> focused_;
  bool focusVisible_ = false;
};

}  // namespace engine
