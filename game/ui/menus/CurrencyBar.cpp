/*
 * Shows the two currency balances and keeps them current through the event dispatcher. Enabling
 * the bar registers a listener for each currency and then draws both balances; disabling it
 * removes the same two listeners. The data manager holds the amounts, and the bar keeps no copy
 * beyond the formatted text.
 */
#include "game/ui/menus/CurrencyBar.h"

#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/data/CurrencyUtil.h"
#include "game/data/DataManager.h"
#include "game/ui/menus/GameMenus.h"

namespace Valdrin::UI {

namespace {
using Tessary::DesignPatterns::Observers::EventCallback;
}

void CurrencyBar::OnEnable() {
  GameManager* gm = GameManager::Existing();
  if (!gm) return;
  // Registered while shown and removed when hidden, so a bar opened many times is called once.
  if (gm->eventDispatcher) {
    gm->eventDispatcher->RegisterListener(EventID::changeCoin,
                                          EventCallback::Bind(this, &CurrencyBar::OnChangeCoin));
    gm->eventDispatcher->RegisterListener(EventID::changeMystic,
                                          EventCallback::Bind(this, &CurrencyBar::OnChangeMystic));
  }
  // Changes posted while the bar was hidden were not heard, so both balances are read afresh here.
  if (gm->dataManager)
    SetCurrencyValue(gm->dataManager->CurrencyData.mystic, gm->dataManager->CurrencyData.coin);
}

void CurrencyBar::OnDisable() {
  GameManager* gm = GameManager::Existing();
  if (!gm || !gm->eventDispatcher) return;
  // Each removal repeats the event, object and method used in OnEnable; a listener added there
  // needs its counterpart here.
  gm->eventDispatcher->RemoveListener(EventID::changeCoin,
                                      EventCallback::Bind(this, &CurrencyBar::OnChangeCoin));
  gm->eventDispatcher->RemoveListener(EventID::changeMystic,
                                      EventCallback::Bind(this, &CurrencyBar::OnChangeMystic));
}

// The mystic amount comes first and the coin amount second. Both are plain integers, so swapped
// arguments would still compile. The text set here lasts until the next change event, which writes
// the stored balance over it.
void CurrencyBar::SetCurrencyValue(int mystic, int coin) {
  if (coinText) coinText->text = Utilities::CurrencyUtil::FormatCurrencyToString(coin);
  if (mysticText) mysticText->text = Utilities::CurrencyUtil::FormatCurrencyToString(mystic);
}

// The payload is ignored and the stored balance read instead, so the data manager has to be
// updated before the event is posted.
void CurrencyBar::OnChangeCoin(engine::Component*, const std::any&) {
  GameManager* gm = GameManager::Existing();
  if (gm && gm->dataManager && coinText)
    coinText->text =
        Utilities::CurrencyUtil::FormatCurrencyToString(gm->dataManager->CurrencyData.coin);
}

void CurrencyBar::OnChangeMystic(engine::Component*, const std::any&) {
  GameManager* gm = GameManager::Existing();
  if (gm && gm->dataManager && mysticText)
    mysticText->text =
        Utilities::CurrencyUtil::FormatCurrencyToString(gm->dataManager->CurrencyData.mystic);
}

void CurrencyBar::AddButtonClick() {
  RequestState(GameState::shop);
}

}  // namespace Valdrin::UI
