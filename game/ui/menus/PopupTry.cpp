/*
 * Offers a trial hero and reports one answer through onTryCharacter: the hero after a rewarded ad,
 * or None on refusal, timeout or when no ad can be shown. Enabling starts the countdown, while
 * InitPopUpTryCharacter supplies the hero and the callback. The ways out meet in Answer, where
 * answered_ lets only the first one through.
 */
#include "game/ui/menus/PopupTry.h"

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/services/AdManager.h"
#include "game/ui/menus/EndLevelCalls.h"
#include "game/ui/menus/GameMenus.h"

namespace Valdrin::UI {

void PopupTry::OnEnable() {
  answered_ = false;
  if (fillCountTimer) fillCountTimer->fillAmount = 1;
  countdown_ = StartRoutine(Countdown());
}

void PopupTry::InitPopUpTryCharacter(CharacterType characterType,
                                     std::function<void(CharacterType)> onTry) {
  onTryCharacter = std::move(onTry);
  characterTry = characterType;
  gunTry = GunType::None;
  // Clears the picture of an earlier offer before the new one is chosen.
  DisableAllImage();
  for (auto& entry : listCharacterImages) {
    if (entry.characterType != characterType || !entry.image) continue;
    entry.image->SetActive(true);
    // The first entry with a matching type and an image wins; the error below is reached only when
    // there is none.
    return;
  }
  world().log().Error("No character try");
}

void PopupTry::DisableAllImage() {
  for (auto& entry : listCharacterImages)
    if (entry.image) entry.image->SetActive(false);
  for (auto& entry : listGunImages)
    if (entry.image) entry.image->SetActive(false);
}

engine::Routine PopupTry::Countdown() {
  float t = 0;
  while (t < durationProgress) {
    t += world().time().DeltaTime();
    // With the default 5 s, t = 2 gives 0.6; a last step to t = 5.5 would give -0.1, which is held
    // at 0.
    if (fillCountTimer) fillCountTimer->fillAmount = std::max(0.0f, 1 - t / durationProgress);
    co_await engine::NextFrame{};
  }
  if (fillCountTimer) fillCountTimer->fillAmount = 0;
  OnNoThank();
}

void PopupTry::Answer(CharacterType type) {
  if (answered_) return;
  answered_ = true;
  // Otherwise the countdown would run on and decline an offer already answered.
  StopRoutine(countdown_);
  if (onTryCharacter) onTryCharacter(type);
}

void PopupTry::OnTry() {
  if (answered_) return;
  engine::Ref<PopupTry> self = this;
  ThirdPartySDK::AdManager* ads = Ads();
  bool showing = ads && ads->ShowRewardedAd(ThirdPartySDK::Placement::TryCharacter, [self] {
    // The player may have pressed "No thanks" after starting the ad; that answer stands and the
    // reward is ignored.
    if (!self || self->answered_) return;
    self->Answer(self->characterTry);
    CloseAllPopUps();
  });
  if (showing) {
    // The player is watching: no decline under the ad. "No thanks" still answers.
    StopRoutine(countdown_);
    return;
  }
  CloseAllPopUps();
  ShowNoAdsNotice(nullptr);
  Answer(CharacterType::None);
}

void PopupTry::OnNoThank() {
  Answer(CharacterType::None);
  CloseAllPopUps();
}

}  // namespace Valdrin::UI
