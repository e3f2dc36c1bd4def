#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Mask.h"

namespace engine {

UiSystem::UiSystem(World& world) : world_(world) {}
UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
    canvases_.push_back(&canvas);
}
void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase(canvases_, &canvas);
}
void UiSystem::AddJoystick(Joystick& joystick) {
  if (std::find(joysticks_.begin(), joysticks_.end(), &joystick) == joysticks_.end())
    joysticks_.push_back(&joystick);
}
void UiSystem::RemoveJoystick(Joystick& joystick) {
  std::erase(joysticks_, &joystick);
}

Joystick* UiSystem::FindJoystick(std::string_view name) const {
  for (Joystick* j : joysticks_)
    if (j->name == name) return j;
  return nullptr;
}

void UiSystem::RegisterSpriteSize(std::string spriteId, glm::vec2 size) {
  spriteSizes_[std::move(spriteId)] = size;
}

std::optional<glm::vec2> UiSystem::SpriteSize(std::string_view spriteId) const {
  auto it = spriteSizes_.find(spriteId);
  if (it == spriteSizes_.end()) return std::nullopt;
  return it->second;
}

const UiElement& UiSystem::ElementOf(const GameObject& object) {
  ++visited_;
  auto [it, inserted] = elements_.try_emplace(&object);
  if (inserted)
    for (auto& c : object.Components())
      if (c->isActiveAndEnabled())
        if (auto* ui = ComponentCast<UiComponent>(c.get())) ui->FileInto(it->second);
  return it->second;
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  // A canvas inside another canvas is laid out and drawn as part of it.
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_) {
    bool nested = false;
    for (const Transform* t = c->transform().Parent(); t && !nested; t = t->Parent())
      nested = t->gameObject().GetComponent<Canvas>() != nullptr;
    if (!nested) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return roots;
}

UiSystem::Clip UiSystem::Intersect(const Clip& clip, const UiNode& node, const Mask& mask) {
  UiNode inner = node;
  glm::vec2 min = node.LocalMin() + glm::vec2(mask.Left(), mask.Top());
  glm::vec2 max = node.LocalMax() - glm::vec2(mask.Right(), mask.Bottom());
  max = glm::max(min, max);
  inner.size = max - min;
  inner.pivot = {0, 0};
  inner.affine = node.affine * Affine2::Translation(min);
  Clip out;
  out.active = true;
  inner.CanvasBounds(out.min, out.max);
  if (clip.active) {
    out.min = glm::max(out.min, clip.min);
    out.max = glm::max(out.min, glm::min(out.max, clip.max));
  }
  return out;
}

void UiSystem::BuildDrawList(DrawList& list) {
  visited_ = 0;
  hits_.clear();
  for (Canvas* canvas : RootCanvases()) {
    GameObject& root = canvas->gameObject();
    DrawNode(list, root, ElementOf(root), canvas->RootNode(), Inherited{});
  }
  hitsStale_ = false;
  // Objects destroyed without UI components leave entries behind; drop them now and then.
  if (elements_.size() > 2 * visited_ + 256) elements_.clear();
}

void UiSystem::EndFrame() {
  if (world_.Drawing()) return;
  // A frame that was not drawn leaves no hit list to trust: pointers walk the tree instead. The
  // element cache is trimmed here then, as the draw would.
  hitsStale_ = true;
  if (elements_.size() > 4096) elements_.clear();
}

void UiSystem::DrawNode(DrawList& list, GameObject& object, const UiElement& e, const UiNode& node,
                        Inherited in) {
  if (CanvasGroup* g = e.group) {
    in.alpha = (g->ignoreParentGroups ? 1 : in.alpha) * g->alpha;
    in.groupsInteractable = (g->ignoreParentGroups || in.groupsInteractable) && g->interactable;
  }
  if (Selectable* s = e.selectable) {
    bool enabled = s->interactable && in.groupsInteractable;
    if (!enabled && !in.dimmed) {
      in.alpha *= s->disabledAlpha;
      in.dimmed = true;
    }
    Graphic* target = s->targetGraphic.Get();
    if (!target && !e.graphics.empty()) target = e.graphics.front();
    if (target) {
      bool hovered = std::any_of(pointers_.begin(), pointers_.end(),
                                 [s](const Pointer& p) { return p.hovered == s; });
      bool focused = focusVisible_ && focused_ == s;
      target->stateTint = !enabled             ? s->normalColor
                          : s->IsPressed()     ? s->pressedColor
                          : hovered || focused ? s->highlightedColor
                                               : s->normalColor;
    }
  }
  // A transparent window still catches the pointer (it may be fading in), so the walk goes on for
  // the hit list even where there is nothing to draw.
  bool draw = in.alpha > 0.001f;
  Clip outer = in.clip;
  if (e.mask) {
    in.clip = Intersect(outer, node, *e.mask);
    if (draw) list.AddCanvas(PushClip{in.clip.min, in.clip.max});
  }
  bool visible = draw;
  if (draw && in.clip.active) {
    glm::vec2 min, max;
    node.CanvasBounds(min, max);
    visible = max.x >= in.clip.min.x && min.x <= in.clip.max.x && max.y >= in.clip.min.y &&
              min.y <= in.clip.max.y;
  }
  for (Graphic* g : e.graphics) {
    if (visible) g->DrawUi(list, node, in.alpha);
    // Every graphic goes in: raycastTarget and the groups' flags are read when the pointer comes.
    HitEntry& hit = hits_.emplace_back();
    hit.graphic = g;
    hit.clip = in.clip;
    if (node.Inverse(hit.toLocal)) {
      hit.min = node.LocalMin();
      hit.max = node.LocalMax();
    }
  }
  for (Transform* child : object.transform().Children()) {
    GameObject& c = child->gameObject();
    if (!c.activeInHierarchy()) continue;
    const UiElement& ce = ElementOf(c);
    DrawNode(list, c, ce, LayoutChild(node, ce.rect, c), in);
  }
  // The outline goes with its control: under whatever is drawn later (a popup's backdrop), faded
  // with its window, and gone while the window does not take input (it is closing).
  if (Selectable* s = e.selectable;
      s && visible && focusVisible_ && focused_ == s && s->interactable && in.groupsInteractable)
    DrawFocus(list, node, in.alpha);
  if (e.mask && draw) list.AddCanvas(PopClip{});
}

void UiSystem::DrawFocus(DrawList& list, const UiNode& node, float alpha) {
  ShapeDraw outline;
  outline.kind = ShapeKind::Rect;
  outline.transform = node.affine * Affine2::Translation(node.LocalCenter());
  outline.size = node.size + glm::vec2(focusWidth * 2);
  outline.fill = Color::Clear();
  outline.outline = focusColor;
  outline.outline.a *= alpha;
  outline.outlineWidth = focusWidth;
  list.AddCanvas(std::move(outline));
}

}  // namespace engine
