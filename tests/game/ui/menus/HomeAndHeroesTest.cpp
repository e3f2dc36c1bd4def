/*
 * Drives the home, hero and gun screens of a running game and checks both what the widgets show
 * and what the player's records hold. The fixture tests call Start first, because the saves load
 * in its first frame, then edit records through the data object, switch screens with Open and read
 * texts, sprites and active flags. Where a record is changed behind a screen's back, the test
 * leaves that screen and opens it again before reading it. The final test needs no game: it checks
 * number formatting alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ui/PopUpNotice.h"
#include "game/ui/menus/CurrencyBar.h"
#include "game/ui/menus/GameMenus.h"
#include "game/ui/menus/GunSelectPanel.h"
#include "game/ui/menus/MenuFixture.h"
#include "game/ui/menus/MenuFx.h"
#include "game/ui/menus/TutorialUI.h"

namespace {

namespace UI = Valdrin::UI;
using Tessary::UI::PopUpNotice;

// Turns a stage slot into a name that can be compared. A null graphic, an inactive object and a
// missing skeleton all give "hidden", tested in that order so that nothing is dereferenced before
// it is known to exist.
std::string HeroOn(const engine::SkeletonGraphic* graphic) {
  if (!graphic || !graphic->gameObject().activeSelf() || !graphic->skeleton()) return "hidden";
  return graphic->skeleton()->Data().name;
}

// Presses each highlighted button of the menu tutorial overlay once it shows, then waits for
// the closing line's completion.
void PlayOverlay(MenuWorld& game, UI::TutorialUI& overlay) {
  for (auto& step : overlay.listBtnStep) {
    // The wait precedes the check because a step's button has to be in the hierarchy only once
    // this time has passed, both at the start and after the previous step's press.
    game.Seconds(1.1f);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(step.btnStep->gameObject().activeInHierarchy());
    step.btnStep->Press();
  }
  game.Seconds(UI::TutorialUI::kEndSeconds + 1.1f);
}

struct Home : ::testing::Test {
  MenuWorld game;
};

TEST_F(Home, TheCurrentHeroStandsInFrontOfTheOtherStartingHeroes) {
  struct Case {
    CharacterType current;
    std::vector<std::string> lineUp;
  };
  const Case cases[] = {
      {CharacterType::Nova, {"Nova", "LunaShadow", "SergeantSteel"}},
      {CharacterType::LunaShadow, {"LunaShadow", "Nova", "SergeantSteel"}},
      // A hero with no skeleton of its own yet stays off the stage; Luna Shadow and Nova stand
      // behind.
      {CharacterType::Akroma, {"hidden", "LunaShadow", "Nova"}},
  };
  game.Start();
  // The cases share one world, so a hero unlocked for one case is still owned in the next; hence
  // the ownership check before unlocking.
  for (const Case& c : cases) {
    SCOPED_TRACE(Valdrin::EnumName(c.current));
    if (!game.data->HasUnlockCharacter(c.current)) game.data->UnlockAndSetCharacter(c.current);
    game.data->SetCurrentCharacter(c.current);
    // The game may already be on home, so it passes through another screen to make home open
    // afresh with the new current hero.
    game.Open(GameState::selectGun);
    game.Open(GameState::home);
    auto* home = game.View<UI::MenuHome>();
    ASSERT_EQ(home->skeletonCharacters.size(), 3u);
    std::vector<std::string> got;
    for (auto& graphic : home->skeletonCharacters) got.push_back(HeroOn(graphic.Get()));
    EXPECT_EQ(got, c.lineUp);
  }
}

TEST_F(Home, UntilTheUpgradeTutorialIsDoneEachOpeningAnnouncesTheShotgunGrantedOnce) {
  game.Start(false);
  // Counts in the live list on each call, so a second grant would show up as 2.
  auto shotguns = [&] {
    auto& guns = game.data->PlayerData.listGunUnlocker;
    return std::count_if(guns.begin(), guns.end(),
                         [](auto& g) { return g.gunType == GunType::ShotGun; });
  };
  auto* unlock = game.ui->GetPopUp<UI::PopupUnlock>();
  auto* home = game.View<UI::MenuHome>();
  // The first pass checks the opening made by Start; the end of each pass closes the announcement
  // and reopens home. The second pass would therefore count two shotguns if the grant were
  // repeated.
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    EXPECT_TRUE(unlock->gameObject().activeSelf());
    EXPECT_EQ(shotguns(), 1);
    EXPECT_TRUE(home->tutorialUI->IsShown());
    game.ui->ClosePopUp(nullptr);
    game.Open(GameState::selectGun);
    game.Open(GameState::home);
  }
  // The hero screen's hint completes the tutorial; home then opens quietly.
  game.ui->ClosePopUp(nullptr);
  game.Open(GameState::selectCharacter);
  auto* heroes = game.View<UI::MenuSelectCharacter>();
  ASSERT_TRUE(heroes->tutorialUI->IsShown());
  PlayOverlay(game, *heroes->tutorialUI);
  EXPECT_TRUE(game.data->HasShowUpgradeTutorial());
  game.Open(GameState::home);
  EXPECT_FALSE(unlock->gameObject().activeSelf());
  EXPECT_FALSE(home->tutorialUI->IsShown());
  EXPECT_EQ(shotguns(), 1);
}

TEST_F(Home, PlayRunsTheHeroOffForASecondAndASecondPressIsIgnored) {
  game.Start();
  auto* home = game.View<UI::MenuHome>();
  auto* front = home->skeletonCharacters[0]->gameObject().GetComponent<engine::UiRect>();
  float startX = front->anchoredPosition.x;
  // Timeline from this press: second press at 0.5 s, still home at 0.9 s, campaign by 1.2 s. Had
  // the second press restarted the one second run, the change would come at 1.5 s and the last
  // check would still find home.
  home->OnClickStartButton();
  game.Seconds(0.5f);
  home->OnClickStartButton();
  EXPECT_GT(front->anchoredPosition.x, startX);
  EXPECT_EQ(home->skeletonCharacters[0]->state()->GetCurrent(0)->animation->name, "run");
  game.Seconds(0.4f);
  EXPECT_EQ(game.gm->CurrentGameState, GameState::home);
  game.Seconds(0.3f);
  EXPECT_EQ(game.gm->CurrentGameState, GameState::campaign);
  EXPECT_EQ(game.log->Count("GameState campaign"), 1u);
}

// Open sets menu, which is null until then, so it has to run before Card or anything else that
// reads menu.
struct Heroes : ::testing::Test {
  void Open() {
    game.Open(GameState::selectCharacter);
    menu = game.View<UI::MenuSelectCharacter>();
  }
  // Gives null when no card carries the type.
  UI::CharacterSelectToggle* Card(CharacterType type) {
    for (auto* t : menu->Toggles())
      if (t->characterType == type) return t;
    return nullptr;
  }
  // Counts the active star objects without regard to which ones they are.
  static int StarsShown(const std::vector<engine::Ref<engine::GameObject>>& stars) {
    return static_cast<int>(
        std::count_if(stars.begin(), stars.end(), [](auto& s) { return s->activeSelf(); }));
  }
  MenuWorld game;
  UI::MenuSelectCharacter* menu = nullptr;
};

TEST_F(Heroes, UpgradesCostCoinsAndEveryTenthLevelScrollsTooAndNeverHalfPay) {
  struct Case {
    // The numbers are the state before the press, with coins and scrolls as balances; the fields
    // after them are what the screen should show and whether the upgrade goes through. At level 0
    // the price is 0 * 0 * 10 + 100 = 100 coins, with no scroll price.
    int level, coins, scrolls;
    const char* coinPrice;
    bool scrollPrice;
    bool bought;
  };
  // Luna Shadow: baseCoin 100, baseMystic 5; level 9 costs 9 * 9 * 10 + 100 coins and 5 scrolls.
  const Case cases[] = {
      {0, 100, 0, "100", false, true}, {0, 99, 0, "100", false, false},
      {9, 910, 5, "910", true, true},  {9, 910, 4, "910", true, false},
      {9, 909, 5, "910", true, false},
  };
  game.Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.coins << " coins, "
                                    << c.scrolls << " scrolls");
    // Closes the notice a refused case leaves open and goes home, so that the Open below shows the
    // hero screen anew with the values written in between.
    game.ui->ClosePopUp(nullptr);
    game.Open(GameState::home);
    game.data->GetCharacter(CharacterType::LunaShadow)->level = c.level;
    game.data->CurrencyData.coin = c.coins;
    game.data->CurrencyData.mystic = c.scrolls;
    Open();
    EXPECT_EQ(menu->coinPriceText->text, c.coinPrice);
    EXPECT_EQ(menu->mysticPrice->activeSelf(), c.scrollPrice);
    // The play counters run on from case to case, so only the difference made by this press is
    // compared.
    int upgrades = menu->fxUpgrade->PlayCount(), evolutions = menu->fxEvo->PlayCount();
    menu->OnClickUpgradeBtn();
    game.Seconds(0.1f);
    auto* notice = game.ui->GetPopUp<PopUpNotice>();
    EXPECT_EQ(notice->gameObject().activeSelf(), !c.bought);
    int level = game.data->GetCharacterLevel(CharacterType::LunaShadow);
    // With 910 coins and 4 scrolls the coins alone would do, with 909 and 5 the scrolls alone
    // would; in both cases neither balance may drop.
    if (!c.bought) {
      EXPECT_EQ(notice->content->text, "Not enough currency");
      EXPECT_EQ(level, c.level);
      EXPECT_EQ(game.data->CurrencyData.coin, c.coins);
      EXPECT_EQ(game.data->CurrencyData.mystic, c.scrolls);
      continue;
    }
    EXPECT_EQ(level, c.level + 1);
    // Each buying case holds exactly its price, so both balances end at zero.
    EXPECT_EQ(game.data->CurrencyData.coin, 0);
    EXPECT_EQ(game.data->CurrencyData.mystic, 0);
    // An upgrade that costs scrolls plays the evolution effect in place of the ordinary one, not
    // on top of it.
    EXPECT_EQ(menu->fxEvo->PlayCount() - evolutions, c.scrollPrice ? 1 : 0);
    EXPECT_EQ(menu->fxUpgrade->PlayCount() - upgrades, c.scrollPrice ? 0 : 1);
    EXPECT_EQ(menu->levelCharacterText->text, std::to_string(c.level + 1));
    // Level 10 is the first star, on the screen and on the hero's card.
    EXPECT_EQ(StarsShown(menu->listStar), (c.level + 1) / 10);
    EXPECT_EQ(StarsShown(Card(CharacterType::LunaShadow)->listStar), (c.level + 1) / 10);
    EXPECT_EQ(menu->gameObject().GetComponentInChildren<UI::CurrencyBar>()->coinText->text, "0")
        << "the bar follows the spending";
  }
}

TEST_F(Heroes, LeavingTheScreenSavesTheNewLevelTheBalancesAndTheSecondGun) {
  game.Start();
  // The gun has to be owned, or the click on its toggle below would not put it in the slot.
  game.data->UnlockGun(GunType::ShotGun);
  Open();
  menu->OnClickUpgradeBtn();
  menu->OnClickAddGun();
  game.Seconds(0.5f);
  menu->gunSelectPanel->listToggle[3]->gunToggle->OnPointerClick({});
  game.Open(GameState::home);
  // Reads the records back from the store, so the checks below see what leaving the screen saved
  // and not what was still in memory.
  game.data->LoadData();
  const auto* luna = game.data->GetCharacter(CharacterType::LunaShadow);
  EXPECT_EQ(luna->level, 1);
  EXPECT_EQ(luna->gunSecond, GunType::ShotGun);
  // The upgrade from level 0 cost 100 of the 200 coins a new game starts with.
  EXPECT_EQ(game.data->CurrencyData.coin, 100);
}

TEST_F(Heroes, AHeroNotOwnedIsLockedAndCannotBeChosen) {
  game.Start();
  Open();
  UI::CharacterSelectToggle* nova = Card(CharacterType::Nova);
  ASSERT_NE(nova, nullptr);
  EXPECT_TRUE(nova->iconLock->activeSelf());
  EXPECT_FALSE(nova->level->gameObject().activeSelf());
  nova->characterToggle->OnPointerClick({});
  game.Seconds(0.1f);
  EXPECT_FALSE(nova->characterToggle->isOn());
  EXPECT_EQ(game.data->GetCurrentCharacter()->charcterType, CharacterType::LunaShadow);
  EXPECT_EQ(menu->nameCharacterText->text, "Luna Shadow");

  // Once owned, its card chooses it at once.
  game.data->UnlockAndSetCharacter(CharacterType::Nova);
  // Luna Shadow is made current again so that the click on Nova's card has a change to make.
  game.data->SetCurrentCharacter(CharacterType::LunaShadow);
  game.Open(GameState::home);
  Open();
  Card(CharacterType::Nova)->characterToggle->OnPointerClick({});
  EXPECT_EQ(game.data->GetCurrentCharacter()->charcterType, CharacterType::Nova);
  EXPECT_EQ(menu->nameCharacterText->text, "Nova");
  // Luna Shadow's price at level 0 is 100, so 120 shows that the price followed the choice as well
  // as the name.
  EXPECT_EQ(menu->coinPriceText->text, "120");
}

TEST_F(Heroes, OnlyOwnedGunsGoInTheSecondGunSlot) {
  game.Start();
  Open();
  menu->OnClickAddGun();
  game.Seconds(0.5f);
  auto& toggles = menu->gunSelectPanel->listToggle;
  ASSERT_EQ(toggles.size(), 6u);
  for (auto& t : toggles)
    EXPECT_FALSE(t->gunToggle->isOn()) << "a hero without a second gun has none on";
  // Dereferences the search result without testing for the end, so it may be called only with a
  // type that has a toggle in the panel.
  auto find = [&](GunType type) {
    return std::find_if(toggles.begin(), toggles.end(),
                        [type](auto& t) { return t->gunType == type; })
        ->Get();
  };
  UI::SetGunToggle* sniper = find(GunType::SniperRifle);
  EXPECT_TRUE(sniper->iconLock->activeSelf());
  // Clicking a locked gun leaves the slot empty, which shows as no second gun in the record and
  // the plus icon still up.
  sniper->gunToggle->OnPointerClick({});
  EXPECT_EQ(game.data->GetCharacter(CharacterType::LunaShadow)->gunSecond, GunType::None);
  EXPECT_TRUE(menu->plusGunIcon->activeSelf());

  UI::SetGunToggle* rifle = find(GunType::AssaultRifle);
  rifle->gunToggle->OnPointerClick({});
  EXPECT_EQ(game.data->GetCharacter(CharacterType::LunaShadow)->gunSecond, GunType::AssaultRifle);
  EXPECT_FALSE(menu->plusGunIcon->activeSelf());
  EXPECT_EQ(menu->gun2Icon->spriteId, "ui.gun.assaultRifle");
  // Back closes the panel before it leaves the screen, and the focus comes back to the slot.
  auto& ui = game.world->Get<engine::UiSystem>();
  // Puts the focus inside the panel first, so that finding it on the slot afterwards proves Back
  // moved it.
  ui.SetFocus(rifle->gunToggle.Get());
  EXPECT_TRUE(menu->OnBack());
  EXPECT_FALSE(menu->isShowGunPanel);
  EXPECT_EQ(ui.Focused(), menu->secondGunSlot.Get());
  EXPECT_EQ(game.gm->CurrentGameState, GameState::selectCharacter);
}

TEST_F(Heroes, EveryCurrencyBarFollowsAChangeMadeOnAnotherScreen) {
  game.Start();
  Open();
  menu->OnClickUpgradeBtn();
  game.Open(GameState::home);
  auto* bar = game.View<UI::MenuHome>()->currencyBar();
  EXPECT_EQ(bar->coinText->text, "100");
  // A pickup or a reward while the bar shows: at once, in the short form.
  game.data->ChangeCoin(1400, "test");
  game.data->ChangeMysticScroll(7);
  EXPECT_EQ(bar->coinText->text, "1.5K");
  EXPECT_EQ(bar->mysticText->text, "7");
}

TEST_F(Heroes, TheGunCatalogueOpensOnTheShotgunAndCountsItsPieces) {
  game.Start();
  game.data->ChangeCurrentPiece(GunType::ShotGun, 4);
  game.Open(GameState::selectGun);
  auto* guns = game.View<UI::MenuSelectGun>();
  // Clicks the toggle of the given type; a type without a toggle clicks nothing, and the checks
  // after it would then read the previous choice.
  auto pick = [&](GunType type) {
    for (auto* t : guns->Toggles())
      if (t->gunType == type) t->gunToggle->OnPointerClick({});
  };
  EXPECT_EQ(game.world->Get<engine::UiSystem>().Focused(), guns->firstSelected.Get());
  EXPECT_EQ(guns->firstSelected->gameObject().GetComponentInParent<UI::GunSelectToggle>()->gunType,
            GunType::ShotGun);
  pick(GunType::Slingshot);
  EXPECT_EQ(guns->nameGunText->text, "Slingshot");
  EXPECT_EQ(guns->gunTypeTxt->text, "Default gun");
  EXPECT_FALSE(guns->pieceTxt->gameObject().activeSelf())
      << "an owned default gun has no piece line";
  EXPECT_TRUE(guns->gunNotice->activeSelf());
  pick(GunType::SniperRifle);
  EXPECT_EQ(guns->gunTypeTxt->text, "Second gun");
  EXPECT_EQ(guns->pieceTxt->text, "0/40");

  // The sniper rifle was the last choice, so leaving and returning shows that the screen goes back
  // to the shotgun instead of remembering it.
  game.Open(GameState::home);
  game.Open(GameState::selectGun);
  EXPECT_EQ(guns->gunTypeSelected, GunType::ShotGun);
  EXPECT_EQ(guns->nameGunText->text, "Shotgun");
  EXPECT_EQ(guns->pieceTxt->text, "4/30");
  EXPECT_EQ(guns->strengthText->text, "2");
  EXPECT_EQ(guns->speedShootTmp->text, "0.7");
  // The text shows the pieces as "4/30" while the bar takes the same pair as a fraction, about
  // 0.133.
  EXPECT_FLOAT_EQ(guns->pieceBar->fillAmount, 4.0f / 30);
}

TEST(TwoDecimals, RoundsHalvesToEvenAndWritesTheShortestForm) {
  struct Case {
    float value;
    const char* text;
  };
  // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 goes to 12 and 37.5 to 38.
  // 2.675f is stored slightly below 2.675 and gives 2.67; multiplying it by 100 in single
  // precision would land on 267.5 and give 2.68. A small negative that rounds to zero loses its
  // sign.
  for (Case c : {Case{8, "8"}, Case{12.5f, "12.5"}, Case{0.125f, "0.12"}, Case{0.375f, "0.38"},
                 Case{2.675f, "2.67"}, Case{-1.5f, "-1.5"}, Case{-0.001f, "0"}})
    EXPECT_EQ(UI::TwoDecimals(c.value), c.text) << c.value;
}

}  // namespace
