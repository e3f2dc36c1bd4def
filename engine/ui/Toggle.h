#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

// An on/off control; clicking or submitting flips it (within its group's rules). `graphic` (the
// check mark) is shown only while on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  ~Toggle() override;

  Ref<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return group_.Get(); }

  void OnPointerClick(const PointerEvent&) override { Flip(); }
  void OnSubmit() override { Flip(); }

 protected:
  void Awake() override;

 private:
  friend class ToggleGroup;
  void Flip();
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
