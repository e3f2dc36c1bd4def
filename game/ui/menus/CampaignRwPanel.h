#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/ui/InOutUIAnimation.h"

namespace Valdrin::UI {

// A small panel that slides in when a control asks for it (the hero screen plays it when the hero
// changes). With showSeconds above 0 it leaves again after that many seconds of real time.
class CampaignRwPanel : public engine::Behaviour {
 public:
  engine::Ref<Tessary::UI::InOutUIAnimation> inOutUIAnimation;
  float showSeconds = 0;

  void GoIn();

 private:
  engine::Routine HideLater();
  engine::RoutineHandle hiding_;
};

}  // namespace Valdrin::UI
