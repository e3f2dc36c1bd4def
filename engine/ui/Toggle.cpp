/*
 * Keeps a toggle's state, its graphic and its group in step. Clicks and submits pass through Flip,
 * which applies the rules for the player, while code calling SetIsOn skips them. Switching on
 * makes the group switch the others off through Set, which does not call the group again for an
 * off.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::~Toggle() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::Awake() { ShowGraphic(); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.Get() == group) return;
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  group_ = group;
  if (group) {
    group->Register(*this);
    // A toggle that joins while on wins over the one already on.
    if (isOn_) group->NotifyToggleOn(*this, true);
  }
}

void Toggle::Flip() {
  if (!IsInteractable()) return;
  ToggleGroup* g = group_.Get();
  if (isOn_ && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  // Stored before the group and listeners are told, so a repeated call with the same value stops
  // at the test above.
  isOn_ = on;
  ShowGraphic();
  if (on)
    if (ToggleGroup* g = group_.Get()) g->NotifyToggleOn(*this, notify);
  // The toggles switched off by the group have notified by now, so this listener runs last.
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on;
  for (const Ref<Toggle>& t : toggles_)
    if (t && t->isOn()) on.push_back(t.Get());
  return on;
}

void ToggleGroup::SetAllTogglesOff() {
  // Listeners may change the group's membership, so the loop runs over a copy.
  auto toggles = toggles_;
  for (const Ref<Toggle>& t : toggles)
    if (t) t->SetIsOn(false);
}

void ToggleGroup::Register(Toggle& toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&toggle](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  auto toggles = toggles_;
  for (const Ref<Toggle>& t : toggles)
    if (t && t.Get() != &toggle && t->isOn()) t->Set(false, notify);
}

}  // namespace engine
