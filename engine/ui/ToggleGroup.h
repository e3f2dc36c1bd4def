#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiComponent.h"

namespace engine {

class Toggle;

// At most one of its toggles is on; with allowSwitchOff false, clicking the one that is on keeps
// it on, so exactly one stays on once any is.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Turns every toggle off (notifying), even when switching off is not allowed.
  void SetAllTogglesOff();
  const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // `toggle` was switched on: the others go off.
  void NotifyToggleOn(Toggle& toggle, bool notify);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
