#pragma once

#include "engine/core/Ref.h"
#include "game/config/GameFlowEnums.h"
#include "game/core/ui/Window.h"

namespace engine {
class GameObject;
}

namespace Valdrin::UI {

// A boss or huge-wave warning that closes itself (and nothing else) after 3 s of game time.
class PopupWarning : public Tessary::UI::Window {
 public:
  engine::Ref<engine::GameObject> bossWarningImageObj;
  engine::Ref<engine::GameObject> hugeWaveWarningImageObj;

  void SetImageWarning(WarningType type);
  void CloseNoticePopup();

 protected:
  void OnEnable() override;
};

}  // namespace Valdrin::UI
