#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "game/core/ui/Window.h"

namespace engine {
class Image;
}

namespace Valdrin::UI {

// Darkens the screen in 0.2 s, runs an action while it is dark, waits a second and brightens again
// over a second, then closes the popups. The level is built behind it.
class PopupTransition : public Tessary::UI::Window {
 public:
  engine::Ref<engine::Image> darkScreenImage;
  engine::Color fadeInColor = engine::Color::Rgb(0x000000, 0.0f);
  engine::Color fadeOutColor = engine::Color::Rgb(0x000000, 1.0f);
  std::function<void()> onCompleted;

  void Init(std::function<void()> onCompletedAction);
  void FadeOutTrasition();
  void FadeInTrasition();
};

}  // namespace Valdrin::UI
