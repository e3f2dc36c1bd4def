// Keyboard and gamepad focus of the UiSystem.
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/NavigationControls.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Null clears the focus, and the focus is never marked visible without a control.
void UiSystem::SetFocus(Selectable* selectable, bool visible) {
  focused_ = selectable;
  focusVisible_ = visible && selectable;
}

void UiSystem::EarlyUpdate() {
  Input* input = world_.TryGet<Input>();
  if (!input) return;
  namespace nav = NavigationControls;
  // Buttons pressed in the same frame are handled in turn, each from the focus the last one left.
  // Submit comes last, so it acts on the control just reached.
  if (input->GetButtonDown(nav::kUp)) Navigate(MoveDirection::Up);
  if (input->GetButtonDown(nav::kDown)) Navigate(MoveDirection::Down);
  if (input->GetButtonDown(nav::kLeft)) Navigate(MoveDirection::Left);
  if (input->GetButtonDown(nav::kRight)) Navigate(MoveDirection::Right);
  if (input->GetButtonDown(nav::kSubmit)) {
    Selectable* s = focused_.Get();
    if (s && s->IsInteractable()) {
      focusVisible_ = true;
      s->OnSubmit();
    }
  }
}

// Gathers the controls that can take the focus, parents before children and siblings in order, so
// the last entry is the last one drawn. `scope` is handed down and marks the window each control
// belongs to.
void UiSystem::CollectCandidates(GameObject& object, const UiElement& e, const UiNode& node,
                                 const GameObject* scope, bool groupsInteractable,
                                 std::vector<Candidate>& out) {
  if (CanvasGroup* g = e.group) {
    // A group faded to zero alpha takes its controls out of navigation too.
    groupsInteractable =
        (g->ignoreParentGroups || groupsInteractable) && g->interactable && g->alpha > 0;
    // The outermost group names the window and nested groups keep it. A group on a canvas object
    // is passed over, or all windows of that canvas would count as one.
    if (!scope && !e.canvas) scope = &object;
  }
  if (!groupsInteractable) return;
  if (Selectable* s = e.selectable; s && s->interactable && s->navigable)
    out.push_back({s, node.affine.Apply(node.LocalCenter()), scope});
  for (Transform* child : object.transform().Children()) {
    GameObject& c = child->gameObject();
    if (!c.activeInHierarchy()) continue;
    const UiElement& ce = ElementOf(c);
    CollectCandidates(c, ce, LayoutChild(node, ce.rect, c), scope, groupsInteractable, out);
  }
}

void UiSystem::Navigate(MoveDirection direction) {
  std::vector<Candidate> candidates;
  for (Canvas* canvas : RootCanvases()) {
    GameObject& root = canvas->gameObject();
    CollectCandidates(root, ElementOf(root), canvas->RootNode(), nullptr, true, candidates);
  }
  if (candidates.empty()) return;
  // The last one drawn belongs to the topmost window; navigation stays inside that window.
  const GameObject* scope = candidates.back().scope;
  // Controls outside such a group have a null scope and form a set of their own.
  std::erase_if(candidates, [scope](const Candidate& c) { return c.scope != scope; });

  // A focus left in another window is not found here, so it counts as no focus.
  auto current = std::find_if(candidates.begin(), candidates.end(),
                              [this](const Candidate& c) { return focused_ == c.selectable; });
  if (current != candidates.end() && !focusVisible_) {
    // The first press shows where the focus is (the window's main action) before moving it.
    focusVisible_ = true;
    return;
  }
  if (current == candidates.end()) {
    // Nothing focused here yet: start at the top-left control.
    auto first = std::min_element(
        candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
          // Height decides first and x only breaks ties: (200, 50) comes before (10, 60).
          return a.center.y != b.center.y ? a.center.y < b.center.y : a.center.x < b.center.x;
        });
    SetFocus(first->selectable);
    return;
  }
  focusVisible_ = true;
  // OnMove can run listeners that destroy the control; the Ref is then null and the search is
  // dropped.
  Ref<Selectable> keep = current->selectable;
  if (current->selectable->OnMove(direction)) return;
  if (!keep) return;
  // Canvas y grows downwards.
  glm::vec2 dir = direction == MoveDirection::Up     ? glm::vec2(0, -1)
                  : direction == MoveDirection::Down ? glm::vec2(0, 1)
                  : direction == MoveDirection::Left ? glm::vec2(-1, 0)
                                                     : glm::vec2(1, 0);
  glm::vec2 from = current->center;
  // Nearest along the direction, with sideways distance counting double, so a control in the
  // same row or column beats a closer one on the diagonal.
  glm::vec2 side{-dir.y, dir.x};
  const Candidate* best = nullptr;
  float bestCost = std::numeric_limits<float>::max();
  for (const Candidate& c : candidates) {
    if (c.selectable == current->selectable) continue;
    glm::vec2 v = c.center - from;
    float along = glm::dot(v, dir);
    // Needs more than half a unit of progress, so neighbours in the same row are not reached by
    // moving up or down.
    if (along <= 0.5f) continue;
    // Moving right, a control 100 ahead in the row costs 100, while one 60 ahead and 30 aside
    // costs 60 + 2 * 30 = 120 and loses.
    float cost = along + 2 * std::abs(glm::dot(v, side));
    if (cost < bestCost) {
      bestCost = cost;
      best = &c;
    }
  }
  // With nothing on that side the focus stays where it is.
  if (best) SetFocus(best->selectable);
}

}  // namespace engine
