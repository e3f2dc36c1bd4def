/*
 * Deals boosters onto cards in shuffled order and claims the cards still switched on when the
 * popup is disabled. OnEnable has InitBoosters fill the cards and take the hero's controls, then
 * stops game time. While the popup is open a toggle only shows or hides the continue button;
 * nothing is granted yet. OnDisable reads the toggles, adds the boosters, then returns control and
 * restarts time, so the claim does not depend on how the popup was closed.
 */
#include "game/ui/menus/PopUpSelectBooster.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/config/LoadedContent.h"
#include "game/core/AudioManager.h"
#include "game/player/BoosterManager.h"
#include "game/player/CharacterBase.h"
#include "game/ui/menus/GameMenus.h"

namespace Valdrin::UI {

namespace {

using Player::Controller::BoosterManager;
using Player::Controller::CharacterBase;

void PlayEffect(const char* clip) {
  if (auto* audio = Tessary::Audio::AudioManager::Existing()) audio->PlayEffect(clip);
}

// Returns a reference to one of the two lists, not a copy; a view's own list wins as soon as it
// holds one record.
const Datas::ListBooster& RecordsOr(engine::World& world, const Datas::ListBooster& own) {
  return own.boosters.empty() ? world.Get<Content::LoadedContent>().content.boosters : own;
}

}  // namespace

void BoosterSelectView::InitBooster(BoosterType newType, std::function<void(bool)> choose) {
  onBoosterChoose = std::move(choose);
  // Switched off without notifying, because a normal change could reach the callback just stored
  // above as if the player had touched the card.
  if (toggle) toggle->SetIsOnWithoutNotify(false);
  if (const Datas::BoosterSo* data = RecordsOr(world(), boostersData).Find(newType)) {
    if (iconBooster) iconBooster->spriteId = data->icon;
    if (boosterName) boosterName->text = data->boosterName;
    if (boosterDes) boosterDes->text = data->des;
  }
  type = newType;
}

void BoosterSelectView::OnValueChanged(bool isOn) {
  if (isOn) PlayEffect("booster.choose");
  if (onBoosterChoose) onBoosterChoose(isOn);
}

const Datas::ListBooster& PopUpSelectBooster::Boosters() {
  return RecordsOr(world(), boostersData);
}

void PopUpSelectBooster::OnEnable() {
  InitBoosters();
  world().time().timeScale = 0;
  PlayEffect("booster.offer");
}

void PopUpSelectBooster::InitBoosters() {
  boosterTypes.clear();
  for (const Datas::BoosterSo& b : Boosters().boosters) boosterTypes.push_back(b.boosterType);
  // The run's seeded generator, so a recorded run is offered the same cards when it is replayed.
  engine::Random& random = world().random();
  // Each pass swaps the last unsettled place with a random one among the first n, then n shrinks.
  // Four boosters take passes with n at 4, 3 and 2; the place left over needs no swap. Lists of
  // none or one skip the loop.
  for (size_t n = boosterTypes.size(); n > 1; --n)
    std::swap(boosterTypes[static_cast<size_t>(random.Range(0, static_cast<int>(n)))],
              boosterTypes[n - 1]);
  for (size_t i = 0; i < boosterSelectViews.size(); ++i) {
    BoosterSelectView* card = boosterSelectViews[i].Get();
    if (!card) continue;
    // A card left over from a longer offer would show a booster a second time: it is hidden.
    bool offered = i < boosterTypes.size();
    card->gameObject().SetActive(offered);
    if (offered)
      card->InitBooster(boosterTypes[i], [this](bool isChoosed) { OnBoosterChoosed(isChoosed); });
  }
  // Hidden at the start because every offered card has just been switched off.
  if (continueButton) continueButton->gameObject().SetActive(false);
  // Control goes back on close only when this popup took it (not in the middle of a gate's walk).
  CharacterBase* hero = CharacterBase::instance();
  // Read before the call below, so it keeps the state the popup found rather than the one it
  // causes.
  tookControl_ = hero && !hero->disableControl;
  if (hero) hero->DisablePlayerControl();
}

void PopUpSelectBooster::OnBoosterChoosed(bool isChoosed) {
  if (continueButton) continueButton->gameObject().SetActive(isChoosed);
}

void PopUpSelectBooster::OnContinueButtonClick() {
  CloseAllPopUps();
}

void PopUpSelectBooster::OnDisable() {
  bool claimed = false;
  // A hidden card is not initialised again, so its toggle may still be on from an earlier offer;
  // the activeSelf test keeps it from being claimed. activeSelf looks at the card's own switch,
  // which stays on when only the popup above it is disabled.
  if (BoosterManager* manager = BoosterManager::Instance())
    for (auto& card : boosterSelectViews)
      if (card && card->gameObject().activeSelf() && card->toggle && card->toggle->isOn()) {
        manager->AddBooster(card->type);
        claimed = true;
      }
  if (claimed) PlayEffect("booster.claim");
  CharacterBase* hero = CharacterBase::instance();
  // A hero who is no longer alive does not get the controls back.
  if (hero && tookControl_ && hero->Alive()) hero->EnablePlayerControl();
  tookControl_ = false;
  world().time().timeScale = 1;
}

}  // namespace Valdrin::UI
