/*
 * Plays a progress bar toward a character reward and unlocks the character when the goal is met
 * exactly. InitProcess resets the panel and, after a delay, calls RunProgess, which reads the
 * passed level and animates the fill. When the animation ends, either the claim button and the
 * reward or the tap-to-continue button appears. The callbacks along the way test their reference
 * first, since the popup may be gone by then.
 */
#include "game/ui/menus/PopupProcessReward.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/Extentions.h"
#include "game/data/DataManager.h"
#include "game/ui/menus/EndLevelCalls.h"
#include "game/ui/menus/GameMenus.h"

namespace Valdrin::UI {

void PopupProcessReward::InitProcess(int startPoint, int endPoint) {
  // Undoes what an earlier showing left behind: both buttons and the reward stay hidden until the
  // fill has ended.
  if (rewardItem) rewardItem->SetActive(false);
  if (tapToContinue) tapToContinue->SetActive(false);
  if (claimBtn) claimBtn->SetActive(false);
  if (processRoot) processRoot->SetActive(true);
  if (progess) progess->fillAmount = 0;
  UpdatePercentText(0);
  engine::Ref<PopupProcessReward> self = this;
  Tessary::Utilities::Extentions::StartDelayAction(this, 1, [self, startPoint, endPoint] {
    if (self) self->RunProgess(startPoint, endPoint);
  });
}

float PopupProcessReward::GetProgessValue(int startPoint, int endPoint, int currentPoint) {
  // Returns an exact 1 at the goal, which the completion step compares with ==. Otherwise it is
  // the share covered: start 2, end 6 and current 5 give 3 / 4, or 0.75.
  if (endPoint == currentPoint) return 1;
  return static_cast<float>(currentPoint - startPoint) / static_cast<float>(endPoint - startPoint);
}

void PopupProcessReward::RunProgess(int startPoint, int endPoint) {
  auto* data = GameData(world());
  if (!data || !progess) return;
  int passed = data->GetCurrentLevelPass();
  progess->fillAmount = 0;
  float target = GetProgessValue(startPoint, endPoint, passed);
  // The fill stops at full even when more levels than needed are passed.
  float shown = std::clamp(target, 0.0f, 1.0f);
  engine::Ref<PopupProcessReward> self = this;
  world()
      .Get<engine::Tweens>()
      .Fill(*progess, shown, 2)
      .SetLink(*this)
      .OnUpdate([self, shown] {
        if (self) self->UpdatePercentText(shown);
      })
      .OnComplete([self, target] {
        if (!self) return;
        // Tests the unclamped target. With start 2, end 6 and 8 levels passed it is 1.5, so the
        // bar stands full but the tap-to-continue button appears and nothing is unlocked.
        bool full = target == 1;
        engine::GameObject* button = full ? self->claimBtn.Get() : self->tapToContinue.Get();
        if (button) {
          button->SetActive(true);
          // The button that appears is the one Enter presses.
          self->firstSelected = button->GetComponent<engine::Selectable>();
          self->FocusMainAction();
        }
        if (!full) return;
        if (self->processRoot) self->processRoot->SetActive(false);
        if (self->rewardItem) self->rewardItem->SetActive(true);
        // The data is looked up again, as the pointer fetched in RunProgess dates from before the
        // animation.
        if (auto* d = GameData(self->world())) d->UnlockAndSetCharacter(CharacterType::Nova);
      });
}

void PopupProcessReward::UpdatePercentText(float value) {
  // Rounded before the cast, which alone would cut the fraction: two thirds shows as 67%, not 66%.
  if (percenText)
    percenText->text = std::to_string(static_cast<int>(std::nearbyint(value * 100))) + "%";
}

void PopupProcessReward::OnClickBackBtn() {
  CloseAllPopUps();
}

}  // namespace Valdrin::UI
