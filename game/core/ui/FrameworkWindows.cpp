/*
 * Handles the buttons of a win, a lose and a rating window, plus the lose window's swinging prize
 * arrow. Coins and state changes go through the GameManager, which may be absent and is looked up
 * at each use. In the lose window `spinning` is the gate for paying out: OnEnable raises it, and
 * stopping or declining clears it before paying, so one opening pays at most once.
 */
#include "game/core/ui/FrameworkWindows.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Extentions.h"
#include "game/core/GameManager.h"
#include "game/core/ui/UIManager.h"
#include "game/data/DataManager.h"

namespace Tessary::UI {

namespace {
void CloseAll() {
  if (auto* gm = Valdrin::GameManager::Existing(); gm && gm->uiManager)
    gm->uiManager->ClosePopUp(nullptr);
}
}  // namespace

void Win::OnHomeButtonClick() {
  Valdrin::GameManager* gm = Valdrin::GameManager::Existing();
  if (gm) gm->UpdateState(GameState::home);
  world().LoadScene(Valdrin::GameManager::kBootScene);
}

int Lose::PrizeFor(float angle, int claim) {
  // The sign is dropped so both sides of the swing pay alike. With a claim of 50, an angle of 20
  // pays 400, -60 pays 200, 80 pays 100 and exactly 90 pays 50.
  float a = std::abs(Utilities::Extentions::WrapAngle(angle));
  if (a <= 25) return claim * 8;
  if (a <= 70) return claim * 4;
  if (a < 90) return claim * 2;
  return claim;
}

void Lose::OnEnable() {
  Valdrin::GameManager* gm = Valdrin::GameManager::Existing();
  claim = std::max(kMinimumClaim, gm ? gm->CoinClaimedInLevel : 0);
  shownPrize = claim;
  spinning = true;
  phase_ = 0;
  if (prizeText) prizeText->text = std::to_string(shownPrize);
}

void Lose::Update() {
  if (!spinning) return;
  // The phase counts in degrees and is converted to radians for the sine; at 240 per second a full
  // swing back and forth takes 1.5 seconds.
  phase_ += world().time().DeltaTime() * swingSpeed;
  // Swings between -swingAngle and +swingAngle around the top.
  float angle = swingAngle * std::sin(phase_ * 3.14159265f / 180.0f);
  if (arrow) arrow->transform().SetLocalRotation(angle);
  shownPrize = PrizeFor(angle, claim);
  if (prizeText) prizeText->text = std::to_string(shownPrize);
}

void Lose::StopSpin() {
  if (!spinning) return;
  spinning = false;
  Valdrin::GameManager* gm = Valdrin::GameManager::Existing();
  // Pays the prize last computed by Update, the one on display, rather than working it out again
  // from the arrow.
  if (gm && gm->dataManager) gm->dataManager->ChangeCoin(shownPrize, "lucky_spin");
  if (prizeText) prizeText->text = std::to_string(shownPrize);
  // Leaves the won amount on screen for a while before going home; declining goes home at once.
  Utilities::Extentions::StartDelayAction(this, 2.0f, [] {
    if (Valdrin::GameManager* manager = Valdrin::GameManager::Existing())
      manager->UpdateState(GameState::home);
  });
}

void Lose::OnDeclineButtonClick() {
  if (!spinning) return;
  spinning = false;
  Valdrin::GameManager* gm = Valdrin::GameManager::Existing();
  if (!gm) return;
  if (gm->dataManager) gm->dataManager->ChangeCoin(claim, "lose_claim");
  gm->UpdateState(GameState::home);
}

void StarBtn::SetSelected(bool selected) {
  isSelected = selected;
  if (starImage) starImage->spriteId = selected ? selectedSprite : unselectedSprite;
}

void StarBtn::OnPointerClick(const engine::PointerEvent&) {
  if (PopUpRate* popup = GetComponentInParent<PopUpRate>()) popup->ChooseStar(index);
}

void PopUpRate::ChooseStar(int k) {
  rating = k;
  // The index counts from 0: k = 2 lights three stars, and -1 lights none.
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetSelected(static_cast<int>(i) <= k);
}

void PopUpRate::OnRateButtonClick() {
  // Desktop builds have no store app to hand the page to; the address goes to the log.
  world().log().Info("Rate the game at {}", storeUrl);
  CloseAll();
}

void PopUpRate::OnBackButtonClick() {
  CloseAll();
}

}  // namespace Tessary::UI
