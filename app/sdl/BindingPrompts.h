#pragma once

#include "app/sdl/Bindings.h"

namespace engine {
class InputPrompts;
}

namespace Valdrin::App {

// Names the keys and gamepad buttons of `bindings` in `prompts`, as the player reads them on the
// keyboard ("Space", "Left/Right") and the gamepad ("A", "RB", "left stick").
void FillPrompts(const Bindings& bindings, engine::InputPrompts& prompts);

}  // namespace Valdrin::App
