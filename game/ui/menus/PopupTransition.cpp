/*
 * Runs a caller's action behind a black screen. Init starts the chain, and each stage starts the
 * next from its completion callback: darken, action, pause, brighten, close. Enabling the popup
 * alone starts nothing.
 */
#include "game/ui/menus/PopupTransition.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/Extentions.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"

namespace Valdrin::UI {

void PopupTransition::Init(std::function<void()> onCompletedAction) {
  onCompleted = std::move(onCompletedAction);
  if (darkScreenImage) darkScreenImage->color = engine::Color::Rgb(0x000000, 0.0f);
  FadeOutTrasition();
}

// "Out" means toward fadeOutColor, opaque black by default, so this is the darkening half.
void PopupTransition::FadeOutTrasition() {
  if (!darkScreenImage) return;
  darkScreenImage->color = fadeInColor;
  // The callbacks hold a Ref and test it, since the popup may be gone by the time they run.
  engine::Ref<PopupTransition> self = this;
  world()
      .Get<engine::Tweens>()
      .ColorTo(*darkScreenImage, fadeOutColor, 0.2f)
      .SetLink(*this)
      .OnComplete([self] {
        if (!self) return;
        if (self->onCompleted) self->onCompleted();
        // The one-second wait is started after the action returns, so time spent inside the action
        // does not shorten it.
        Tessary::Utilities::Extentions::StartDelayAction(self.Get(), 1.0f, [self] {
          if (self) self->FadeInTrasition();
        });
      });
}

void PopupTransition::FadeInTrasition() {
  if (!darkScreenImage) return;
  darkScreenImage->color = fadeOutColor;
  world()
      .Get<engine::Tweens>()
      .ColorTo(*darkScreenImage, fadeInColor, 1.0f)
      .SetLink(*this)
      .OnComplete([] {
        if (auto* gm = GameManager::Existing(); gm && gm->uiManager)
          gm->uiManager->ClosePopUp(nullptr);
      });
}

}  // namespace Valdrin::UI
