#pragma once

#include "engine/core/Ref.h"
#include "game/core/ui/Window.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace Tessary::UI {

// A window with a boss health bar; framework equipment the game's own gameplay screen does not use.
class HUD : public Window {
 public:
  engine::Ref<engine::GameObject> bossHp;
  engine::Ref<engine::Slider> slide;

  // Shows the bar at currentHp / maxHp (0 when maxHp is not positive).
  void UpdateHpBar(int currentHp, int maxHp);

 protected:
  void OnEnable() override;
};

}  // namespace Tessary::UI
