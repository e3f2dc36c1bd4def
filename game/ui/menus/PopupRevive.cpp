/*
 * Offers a revive and turns the player's choice, or the lack of one, into either a revive event or
 * a request for the lose state. Enabling resets the flags, lays the popup out as free or paid, and
 * starts the countdown for the paid form only. The countdown, both buttons and the ad callback
 * share answered_: whichever settles the offer sets it, and the others check it before acting.
 */
#include "game/ui/menus/PopupRevive.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/level/LevelEvents.h"
#include "game/services/AdManager.h"
#include "game/ui/menus/EndLevelCalls.h"
#include "game/ui/menus/GameMenus.h"

namespace Valdrin::UI {

void PopupRevive::Initialize() {
  if (timeText) timeText->text = std::to_string(static_cast<int>(durationProgress));
  if (fillCountTimer) fillCountTimer->fillAmount = 1;
}

void PopupRevive::OnEnable() {
  // Reset here because the same popup can be enabled again for a later death.
  answered_ = false;
  counting_ = false;
  Initialize();
  Maps::PostLevelEvent(world(), EventID::deadthCount);
  auto* data = GameData(world());
  bool firstRevive = !data || !data->HasShowFirstRevive();
  if (iconAds) iconAds->SetActive(!firstRevive);
  if (btnNothank) btnNothank->SetActive(!firstRevive);
  if (finger) finger->SetActive(firstRevive);
  if (timerRoot) timerRoot->SetActive(!firstRevive);
  if (freeNote) freeNote->SetActive(firstRevive);
  if (!firstRevive) countdown_ = StartRoutine(Countdown());
}

void PopupRevive::OnDisable() {
  counting_ = false;
}

engine::Routine PopupRevive::Countdown() {
  counting_ = true;
  float t = 0;
  while (true) {
    // Tested before time is added, so the last drawn value stays up for a frame before defeat is
    // requested.
    if (t >= durationProgress) {
      if (fillCountTimer) fillCountTimer->fillAmount = 0;
      counting_ = false;
      answered_ = true;
      RequestState(GameState::lose);
      co_return;
    }
    t += world().time().DeltaTime();
    // With the default 10 s, t = 2.5 gives a fill of 0.75, and the label shows 7.5 rounded to 8;
    // at t = 5.5 the 4.5 becomes 4.
    if (fillCountTimer) fillCountTimer->fillAmount = 1 - t / durationProgress;
    // The label counts down from 10 whatever the duration; halves go to the even number.
    if (timeText) timeText->text = std::to_string(static_cast<int>(std::nearbyint(10 - t)));
    co_await engine::NextFrame{};
  }
}

void PopupRevive::Revive() {
  answered_ = true;
  Maps::PostLevelEvent(world(), EventID::revive);
  CloseAllPopUps();
}

void PopupRevive::OnReviveButtonClick() {
  if (answered_) return;
  auto* data = GameData(world());
  if (data && !data->HasShowFirstRevive()) {
    // Marked as used before reviving, so the next time the popup opens it takes the paid form.
    data->HasShowFirstRevive(true);
    Revive();
    return;
  }
  ThirdPartySDK::AdManager* ads = Ads();
  engine::Ref<PopupRevive> self = this;
  bool showing = ads && ads->ShowRewardedAd(ThirdPartySDK::Placement::Revive, [self] {
    // Only while the offer still stands: not after leaving, nor once the level is over.
    if (self && self->gameObject().activeInHierarchy() && !self->answered_) self->Revive();
  });
  // answered_ stays false while the ad runs: the reward callback needs it so, and leaving must
  // still work.
  if (showing) {
    StopRoutine(countdown_);
    counting_ = false;
    return;
  }
  // No ad could be shown, so the offer ends here; defeat is requested from the notice's callback,
  // not at once.
  answered_ = true;
  CloseAllPopUps();
  ShowNoAdsNotice([] { RequestState(GameState::lose); });
}

void PopupRevive::OnLeaveButtonClick() {
  if (answered_) return;
  answered_ = true;
  CloseAllPopUps();
  RequestState(GameState::lose);
}

bool PopupRevive::OnBack() {
  if (btnNothank && btnNothank->activeSelf()) OnLeaveButtonClick();
  return true;
}

}  // namespace Valdrin::UI
