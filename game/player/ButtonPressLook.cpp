#include "game/player/ButtonPressLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Valdrin::Player {

void ShowButtonPress(engine::GameObject& button) {
  auto& tweens = button.world().Get<engine::Tweens>();
  engine::Transform& t = button.transform();
  tweens.Kill(button);
  t.SetLocalScale(glm::vec3(0.86f, 0.86f, 1));
  // Real time: a button pressed on the pause screen's way out still springs back.
  tweens.Scale(t, glm::vec3(1, 1, 1), 0.15f).SetUnscaled(true);
}

}  // namespace Valdrin::Player
