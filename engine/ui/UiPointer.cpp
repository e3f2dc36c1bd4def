// Pointer routing of the UiSystem: raycasts through the canvases and the handler dispatch.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The first enabled component that implements Handler, or null. The cast is dynamic because the
// interfaces are separate from Component.
template <class Handler>
Handler* HandlerOn(const GameObject& object) {
  for (auto& c : object.Components())
    if (c->isActiveAndEnabled())
      if (auto* h = dynamic_cast<Handler*>(c.get())) return h;
  return nullptr;
}

// The nearest object from `hit` up through its parents with a component of one of the handler
// interfaces.
template <class... Handlers>
GameObject* FindHandlerObject(GameObject* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent()) {
    GameObject& g = t->gameObject();
    // One matching interface is enough, so an object that only handles clicks is found by a search
    // for press handlers.
    if ((HandlerOn<Handlers>(g) || ...)) return &g;
  }
  return nullptr;
}

// Calls `fn` on every live component of `object` implementing Handler. Handlers may destroy or
// deactivate things, so each is re-checked through a weak handle before its turn.
template <class Handler, class F>
void Dispatch(GameObject* object, F&& fn) {
  if (!object || !object->activeInHierarchy()) return;
  // Collected before the first call, so components added or removed by a handler cannot disturb
  // the loop.
  std::vector<Ref<Component>> targets;
  for (auto& c : object->Components())
    if (dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get());
  for (Ref<Component>& ref : targets) {
    Component* c = ref.Get();
    if (c && c->isActiveAndEnabled() && c->gameObject().activeInHierarchy()) fn(*dynamic_cast<Handler*>(c));
  }
}

}  // namespace

// Finds the topmost object at `p` by searching in reverse drawing order, with the object's own
// graphics last. `blocks` and `clip` are passed by value, so what a group or mask changes reaches
// its descendants but not its siblings.
GameObject* UiSystem::HitNode(GameObject& object, const UiElement& e, const UiNode& node, bool blocks,
                              Clip clip, glm::vec2 p) {
  // A false here does not end the descent, because a nested group that ignores its parents can
  // still block.
  if (CanvasGroup* g = e.group) blocks = (g->ignoreParentGroups || blocks) && g->blocksRaycasts;
  if (e.mask) {
    clip = Intersect(clip, node, *e.mask);
    if (!clip.Contains(p)) return nullptr;
  }
  // Children are drawn above their parent, later siblings above earlier ones.
  const auto& children = object.transform().Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    GameObject& c = (*it)->gameObject();
    if (!c.activeInHierarchy()) continue;
    const UiElement& ce = ElementOf(c);
    if (GameObject* hit = HitNode(c, ce, LayoutChild(node, ce.rect, c), blocks, clip, p)) return hit;
  }
  if (!blocks || !clip.Contains(p)) return nullptr;
  for (Graphic* g : e.graphics)
    if (g->raycastTarget && node.Contains(p)) return &object;
  return nullptr;
}

// Applies HitNode's group rule from the graphic upwards: a group that does not block rejects the
// hit, and one that ignores its parents ends the walk. Raycast needs this because flags can change
// after a hit was recorded.
bool UiSystem::StillBlocks(const Graphic& graphic) {
  if (!graphic.raycastTarget || !graphic.isActiveAndEnabled()) return false;
  for (const Transform* t = &graphic.transform(); t; t = t->Parent()) {
    const CanvasGroup* g = ElementOf(t->gameObject()).group;
    if (!g) continue;
    if (!g->blocksRaycasts) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

GameObject* UiSystem::Raycast(glm::vec2 p) {
  // While the recorded hits are current they give the whole answer, and a miss returns null
  // without walking the tree. Both ways search from the end, so what comes later wins.
  if (!hitsStale_) {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
      if (!it->Contains(p)) continue;
      Graphic* g = it->graphic.Get();
      // A graphic that is gone or no longer blocks is passed over, letting the one beneath it
      // answer.
      if (g && StillBlocks(*g)) return &g->gameObject();
    }
    return nullptr;
  }
  auto canvases = RootCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    GameObject& root = (*it)->gameObject();
    if (GameObject* hit = HitNode(root, ElementOf(root), (*it)->RootNode(), true, Clip{}, p)) return hit;
  }
  return nullptr;
}

// The result points into pointers_, so it must not be used once that entry is erased.
UiSystem::Pointer* UiSystem::FindPointer(int pointerId) {
  for (Pointer& p : pointers_)
    if (p.id == pointerId) return &p;
  return nullptr;
}

bool UiSystem::IsPointerDown(int pointerId) const {
  return std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == pointerId && p.down; });
}

bool UiSystem::AnyPointerDown() const {
  return std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.down; });
}

// Copies the pointer's state, so later changes to the pointer do not alter an event already built.
PointerEvent UiSystem::EventFor(const Pointer& pointer, glm::vec2 delta) const {
  PointerEvent event;
  event.pointerId = pointer.id;
  event.position = pointer.position;
  event.pressPosition = pointer.pressPosition;
  event.delta = delta;
  event.pressTarget = pointer.pressTarget.Get();
  return event;
}

void UiSystem::ReleasePressed(Pointer& pointer) {
  // A count rather than a flag, since two fingers can hold one control: lifting the first takes it
  // from 2 to 1 and it stays pressed.
  if (Selectable* s = pointer.pressedSelectable.Get()) s->pressCount_ = std::max(0, s->pressCount_ - 1);
  pointer.pressedSelectable.Reset();
}

void UiSystem::PointerDown(int pointerId, glm::vec2 position) {
  if (pointerObserver) pointerObserver(PointerPhase::Down, pointerId, position);
  // A second down without an up (a lost release) ends the earlier press first.
  if (Pointer* stale = FindPointer(pointerId); stale && stale->down) PointerUp(pointerId, stale->position);
  // Looked up again because PointerUp erases the entry of the earlier press.
  Pointer* pointer = FindPointer(pointerId);
  if (!pointer) pointer = &pointers_.emplace_back();
  pointer->id = pointerId;
  pointer->position = pointer->pressPosition = position;
  pointer->down = true;
  pointer->hovered.Reset();
  // Only the display goes; focused_ is kept, so the next navigation press can show it again.
  focusVisible_ = false;

  GameObject* hit = Raycast(position);
  GameObject* press = FindHandlerObject<IPointerDownHandler, IPointerClickHandler, IPointerUpHandler>(hit);
  pointer->pressTarget = press;
  // Searched separately from the press target, so a button inside a draggable parent can take the
  // press while the parent takes the drag.
  pointer->dragTarget = FindHandlerObject<IDragHandler>(hit);
  if (GameObject* p = press) {
    // Only the pressed look depends on this. The handlers are called either way and test
    // IsInteractable themselves, as Slider does.
    if (Selectable* s = p->GetComponent<Selectable>(); s && s->IsInteractable()) {
      ++s->pressCount_;
      pointer->pressedSelectable = s;
    }
  }
  PointerEvent event = EventFor(*pointer, {0, 0});
  // A handler may destroy the object, so onPress is called only if this handle is still set and
  // the object active.
  Ref<GameObject> pressed = press;
  Dispatch<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
  if (onPress && pressed && pressed->activeInHierarchy()) onPress(*pressed);
}

void UiSystem::PointerMove(int pointerId, glm::vec2 position) {
  if (pointerObserver) pointerObserver(PointerPhase::Move, pointerId, position);
  Pointer* pointer = FindPointer(pointerId);
  // A pointer first seen by a move starts at this position, so its first delta is zero.
  if (!pointer) {
    pointer = &pointers_.emplace_back();
    pointer->id = pointerId;
    pointer->position = position;
  }
  glm::vec2 delta = position - pointer->position;
  pointer->position = position;
  if (!pointer->down) {
    // Hover (a mouse without buttons) highlights the control under it.
    GameObject* over = FindHandlerObject<IPointerDownHandler, IPointerClickHandler, IPointerUpHandler>(Raycast(position));
    pointer->hovered = over ? over->GetComponent<Selectable>() : nullptr;
    return;
  }
  // Sliding applies only when nothing takes the drag, so a slider keeps receiving its own
  // movement.
  if (slideBetweenButtons && pointer->pressTarget && !pointer->dragTarget) {
    SlideOnto(*pointer, position);
    return;
  }
  PointerEvent event = EventFor(*pointer, delta);
  // The drag stays with the target found at the press, even after the pointer has left it.
  Dispatch<IDragHandler>(pointer->dragTarget.Get(), [&](IDragHandler& h) { h.OnDrag(event); });
}

void UiSystem::SlideOnto(Pointer& pointer, glm::vec2 position) {
  GameObject* over =
      FindHandlerObject<IPointerDownHandler, IPointerClickHandler, IPointerUpHandler>(
          Raycast(position));
  // Over a gap, the same button or a draggable control, the current press simply goes on.
  if (!over || over == pointer.pressTarget.Get() || HandlerOn<IDragHandler>(*over)) return;
  // The first button is let go (no click), the second pressed as if the finger went down there.
  ReleasePressed(pointer);
  Ref<GameObject> left = pointer.pressTarget;
  // Built before the target changes, so it still names the old button and its press position;
  // `down` is built afterwards and names the new one.
  PointerEvent up = EventFor(pointer, {0, 0});
  pointer.pressTarget = over;
  pointer.pressPosition = position;
  if (Selectable* s = over->GetComponent<Selectable>(); s && s->IsInteractable()) {
    ++s->pressCount_;
    pointer.pressedSelectable = s;
  }
  Dispatch<IPointerUpHandler>(left.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
  PointerEvent down = EventFor(pointer, {0, 0});
  Dispatch<IPointerDownHandler>(pointer.pressTarget.Get(),
                                [&](IPointerDownHandler& h) { h.OnPointerDown(down); });
  GameObject* pressed = pointer.pressTarget.Get();
  if (onPress && pressed && pressed->activeInHierarchy()) onPress(*pressed);
}

void UiSystem::PointerUp(int pointerId, glm::vec2 position) {
  if (pointerObserver) pointerObserver(PointerPhase::Up, pointerId, position);
  Pointer* pointer = FindPointer(pointerId);
  // An up without a matching down does nothing beyond reaching the observer.
  if (!pointer || !pointer->down) return;
  glm::vec2 delta = position - pointer->position;
  pointer->position = position;
  pointer->down = false;
  ReleasePressed(*pointer);
  // The handle and the event are taken before the reset below, so both still name the pressed
  // object. The handlers run once the entry is erased, and `pointer` must not be used from there
  // on.
  Ref<GameObject> press = pointer->pressTarget;
  PointerEvent event = EventFor(*pointer, delta);
  pointer->pressTarget.Reset();
  pointer->dragTarget.Reset();
  // Touch pointers vanish on release; a mouse comes back through PointerMove.
  std::erase_if(pointers_, [pointerId](const Pointer& p) { return p.id == pointerId; });

  Dispatch<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
  // Cast after the up handlers, so the click depends on what lies under the pointer once they have
  // run.
  GameObject* released = FindHandlerObject<IPointerDownHandler, IPointerClickHandler, IPointerUpHandler>(Raycast(position));
  // A click needs the release to land on the pressed object. The test on `press` comes first
  // because two nulls would compare equal.
  if (press && released == press.Get())
    Dispatch<IPointerClickHandler>(press.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
}

}  // namespace engine
