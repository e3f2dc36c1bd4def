#include "game/prefabs/JoystickHud.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputPrompts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/TouchControls.h"
#include "engine/ui/UiRect.h"
#include "game/core/Controls.h"
#include "game/prefabs/UiKit.h"
#include "game/ui/touch/HudTouchLayout.h"

namespace Valdrin::Prefabs {

void BuildJoystickHud(const UiKit& kit, engine::GameObject* hud) {
  engine::GameObject* area = kit.Node(hud, "JoystickArea", {0, 0}, {0, 0});
  // The left 40 % below the top quarter, clear of the quest button and the boss bar.
  area->GetComponent<engine::UiRect>()->SetAnchors({0, 0.25f}, {0.4f, 1});
  area->AddComponent<engine::Image>()->color = engine::Color::Rgb(0, 0);

  engine::GameObject* stick = kit.Node(hud, "Joystick", {230, -230}, {300, 300}, {0, 1});
  stick->AddComponent<engine::Image>()->spriteId = "ui.joystick.base";
  engine::Image* knob = kit.Sprite(stick, "Knob", "ui.joystick.knob", {0, 0}, {140, 140});
  knob->raycastTarget = false;
  auto* joystick = stick->AddComponent<engine::Joystick>();
  joystick->name = std::string(Controls::kPlayerJoystick);
  joystick->handle = knob->gameObject().GetComponent<engine::UiRect>();
  joystick->handleRange = 0.6f;
  joystick->deadZone = 0.15f;
  joystick->floating = kit.world().Get<engine::InputPrompts>().touchScreen;
  area->AddComponent<engine::JoystickArea>()->joystick = joystick;
  engine::TouchControls::Attach(*stick);
  // The player's layout moves these controls and the rest of the screen's (built after this).
  hud->AddComponent<UI::HudTouchLayout>()->joystickArea = area->GetComponent<engine::UiRect>();
}

}  // namespace Valdrin::Prefabs
