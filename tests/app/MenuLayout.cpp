/*
 * Gathers the visible objects of a window into a flat list, then judges them by their layout
 * rectangles rather than by drawn pixels. Text is measured against its own box, the screen and the
 * panel behind it; reachable controls are collected on the same pass and compared pair by pair at
 * the end. Everything is in canvas units, so the result does not depend on the size of a window.
 * The faults share one vector, which the text measurement also appends to.
 */
#include "MenuLayout.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace {

// An axis-aligned rectangle. Slack leans towards "no fault" in both tests: it widens the outer box
// in Inside and shrinks the contact in Overlaps. With the default of 1, boxes spanning 0 to 100
// and 99 to 200 do not overlap.
struct Box {
  glm::vec2 min, max;
  bool Inside(const Box& outer, float slack = 1) const {
    return min.x >= outer.min.x - slack && min.y >= outer.min.y - slack &&
           max.x <= outer.max.x + slack && max.y <= outer.max.y + slack;
  }
  bool Overlaps(const Box& other, float slack = 1) const {
    return min.x < other.max.x - slack && other.min.x < max.x - slack &&
           min.y < other.max.y - slack && other.min.y < max.y - slack;
  }
};

Box BoxOf(const engine::GameObject& o) {
  Box b;
  engine::LayoutOf(o).CanvasBounds(b.min, b.max);
  return b;
}

// Puts the parents' names in front, up to and including the nearest canvas, so a fault can be
// traced to one object among many of the same name.
std::string PathOf(const engine::GameObject& o) {
  std::string path = o.name;
  for (const engine::Transform* t = o.transform().Parent(); t; t = t->Parent()) {
    path = t->gameObject().name + "/" + path;
    if (t->gameObject().GetComponent<engine::Canvas>()) break;
  }
  return path;
}

// What the text needs on the canvas, by the layout's own estimate of its width.
Box TextBox(const engine::GameObject& o, const engine::Text& text,
            std::vector<std::string>& faults) {
  Box rect = BoxOf(o);
  // The drawn height over the object's own height gives the scale its parents apply: a box 50 high
  // drawn 25 high gives 0.5, so a font of 40 counts as 20. The max keeps a zero height from
  // dividing by zero.
  float scale = (rect.max.y - rect.min.y) / std::max(1.0f, engine::LayoutOf(o).size.y);
  // The engine lays text out at 0.55 em a character; the bold face the player sees runs wider, so
  // the check allows for 0.64 em.
  float width = engine::Text::EstimateWidth(text.text, text.fontSize) * scale * (0.64f / 0.55f);
  float boxWidth = rect.max.x - rect.min.x, boxHeight = rect.max.y - rect.min.y;
  float lineHeight = text.fontSize * 1.2f * scale;
  if (text.wrap) {
    // The width of the text on one line, shared out over the box: 500 in a box of 200 needs 3
    // lines. Breaks between words are not modelled.
    float lines = std::ceil(width / std::max(1.0f, boxWidth));
    if (lines * lineHeight > boxHeight + 2)
      faults.push_back(fmt::format("{}: \"{}\" needs {} lines, its box holds {:.1f}", PathOf(o),
                                   text.text, lines, boxHeight / lineHeight));
    // Wrapped text counts as filling its box, so the caller's later checks test the box itself.
    return rect;
  }
  if (width > boxWidth + 2)
    faults.push_back(fmt::format("{}: \"{}\" is {:.0f} wide in a box of {:.0f}", PathOf(o),
                                 text.text, width, boxWidth));
  if (text.fontSize * scale > boxHeight + 2)
    faults.push_back(fmt::format("{}: \"{}\" is taller than its box", PathOf(o), text.text));
  float mid = (rect.min.x + rect.max.x) / 2;
  // The aligned edge stays put and the excess grows away from it: left-aligned text 300 wide in a
  // box starting at 100 reaches 400.
  Box need = rect;
  if (text.alignment == engine::TextAlign::Left)
    need.max.x = rect.min.x + width;
  else if (text.alignment == engine::TextAlign::Right)
    need.min.x = rect.max.x - width;
  else
    need = {{mid - width / 2, rect.min.y}, {mid + width / 2, rect.max.y}};
  // Text shorter than its box only needs its own part of the box.
  float textHeight = text.fontSize * scale, midY = (rect.min.y + rect.max.y) / 2;
  need.min.y = midY - textHeight / 2;
  need.max.y = midY + textHeight / 2;
  return need;
}

// The nearest drawn rectangle above the text: the panel, button, card or bar it sits on.
const engine::GameObject* Backing(const engine::GameObject& o) {
  // Starts at the parent, so an image on the text's own object does not count. Faint images and
  // ones scaled below full width are passed over.
  for (const engine::Transform* t = o.transform().Parent(); t; t = t->Parent()) {
    const engine::GameObject& g = t->gameObject();
    if (g.GetComponent<engine::Canvas>()) return nullptr;
    if (const auto* image = g.GetComponent<engine::Image>();
        image && image->enabled() && image->color.a > 0.2f && g.transform().LocalScale().x >= 0.99f)
      return &g;
  }
  return nullptr;
}

// Every active object a mask does not hide entirely (pages swiped out of view are not seen).
void Walk(const engine::GameObject& o, Box clip, std::vector<const engine::GameObject*>& out) {
  if (!o.activeSelf()) return;
  Box box = BoxOf(o);
  // Drops the children along with the object. Zero slack keeps even a thin visible strip in the
  // list.
  if (o.GetComponent<engine::UiRect>() && !box.Overlaps(clip, 0)) return;
  // The clip is a copy, so a mask narrows it for its own subtree and not for siblings; nested
  // masks intersect.
  if (const auto* mask = o.GetComponent<engine::Mask>(); mask && mask->enabled())
    clip = {glm::max(clip.min, box.min), glm::min(clip.max, box.max)};
  out.push_back(&o);
  for (const engine::Transform* child : o.transform().Children())
    Walk(child->gameObject(), clip, out);
}

}  // namespace

std::vector<std::string> LayoutFaults(const engine::GameObject& window) {
  std::vector<std::string> faults;
  std::vector<const engine::GameObject*> all;
  const Box canvas{{0, 0}, {1920, 1080}};
  Walk(window, canvas, all);
  std::vector<std::pair<const engine::GameObject*, Box>> controls;
  for (const engine::GameObject* o : all) {
    if (const auto* text = o->GetComponent<engine::Text>(); text && !text->text.empty()) {
      Box need = TextBox(*o, *text, faults);
      if (!need.Inside(canvas, 2))
        faults.push_back(fmt::format("{}: \"{}\" is off the screen", PathOf(*o), text->text));
      if (const engine::GameObject* backing = Backing(*o);
          backing && !need.Inside(BoxOf(*backing), 2))
        faults.push_back(
            fmt::format("{}: \"{}\" runs out of {}", PathOf(*o), text->text, PathOf(*backing)));
    }
    // Controls the player can reach; those under a panel that took them out of play are not.
    if (const auto* s = o->GetComponent<engine::Selectable>();
        s && s->enabled() && s->IsInteractable()) {
      Box box = BoxOf(*o);
      if (!box.Inside(canvas, 2))
        faults.push_back(fmt::format("{}: the control is off the screen", PathOf(*o)));
      controls.emplace_back(o, box);
    }
  }
  // Starting at i + 1 reports each pair once and never compares a control with itself.
  for (size_t i = 0; i < controls.size(); ++i)
    for (size_t j = i + 1; j < controls.size(); ++j)
      if (controls[i].second.Overlaps(controls[j].second))
        faults.push_back(fmt::format("{} and {} overlap", PathOf(*controls[i].first),
                                     PathOf(*controls[j].first)));
  return faults;
}
