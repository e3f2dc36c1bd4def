/*
 * Runs the campaign map and the shop through the game's own states and checks what they show
 * against the game data behind them. The campaign tests mark levels as passed, open the map and
 * compare level states, selection, page and focus; levels are numbered 0 to 19 across four acts of
 * five. The shop tests watch rewarded ads through a local ad network and follow the coins, the
 * scrolls and the five-step chest counter, including across a restart on the same store. In both
 * halves Start comes before Open, and Open fetches the view the helpers read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ui/PopUpNotice.h"
#include "game/core/ui/SwipeMenu.h"
#include "game/services/local/LocalAdNetwork.h"
#include "game/services/local/SponsorScreen.h"
#include "game/ui/LevelQuestUI.h"
#include "game/ui/menus/CurrencyBar.h"
#include "game/ui/menus/GameMenus.h"
#include "game/ui/menus/MenuFixture.h"
#include "game/ui/menus/PopupRewards.h"

namespace {

namespace UI = Valdrin::UI;

struct Campaign : ::testing::Test {
  // Marks the first `count` levels passed, level i with stars i % 3 + 1.
  void Pass(int count) {
    // Levels from `count` on are left untouched, so calling this again with a smaller count would
    // not lock anything. The table of cases below therefore goes upwards: 0, 5, 7, 20.
    auto& levels = game.data->CampaignData.levelCampaignDatas;
    for (int i = 0; i < count; ++i) levels[static_cast<size_t>(i)] = {i % 3 + 1, true};
  }
  void Open() {
    // Going through home makes a repeated Open enter the campaign state again, so the map is
    // rebuilt from the current data.
    game.Open(GameState::home);
    game.Open(GameState::campaign);
    menu = game.View<UI::MenuCampaign>();
  }
  // Turns a level number that runs across the acts into act and position: 7 gives act 1, level 2,
  // both counted from zero.
  UI::LevelUI* Level(int global) {
    return menu->actViews[static_cast<size_t>(global / 5)]
        ->levelUIs[static_cast<size_t>(global % 5)]
        .Get();
  }
  // Gives -1 when the whole star row is hidden, which keeps a locked level apart from a current
  // one that shows the row with no star lit.
  static int StarsShown(const UI::LevelUI* level) {
    int n = 0;
    for (auto& s : level->listStar) n += s->activeSelf();
    return level->starRoot->activeSelf() ? n : -1;
  }
  // Each live row overwrites the text, so the last one remains. Rows being destroyed can still be
  // children after a rebuild and would otherwise give an old quest.
  std::string LastQuestLine() {
    std::string text;
    for (auto* t : menu->levelInformation->levelQuestTransform->transform().Children())
      if (!t->gameObject().IsDestroying())
        text = t->gameObject().GetComponent<UI::LevelQuestUI>()->questDescriptionText->text;
    return text;
  }

  MenuWorld game;
  UI::MenuCampaign* menu = nullptr;
};

TEST_F(Campaign, LevelsAreLockedCurrentOrPassedAcrossActsAndTheMapOpensOnTheCurrentAct) {
  struct Case {
    int passed;
    int current;  // -1: none
    int page;
    const char* title;
  };
  const Case cases[] = {
      {0, 0, 0, "ACT 1.Overgrown Forest"},
      // The current level is the first of the second act: the map opens on that page.
      {5, 5, 1, "ACT 2.Spider Caverns"},
      {7, 7, 1, "ACT 2.Spider Caverns"},
      // Everything passed: every level shows passed and can be played again.
      {20, -1, 3, "ACT 4.Iron Citadel"},
  };
  game.Start();
  // The cases share one running game, so each also checks that opening the map again replaces what
  // the previous case showed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passed);
    Pass(c.passed);
    Open();
    ASSERT_EQ(menu->actViews.size(), 4u);
    for (int g = 0; g < 20; ++g) {
      UI::LevelUI* level = Level(g);
      // With 7 passed, levels 0 to 6 are passed, 7 is current and 8 to 19 are locked. With 20
      // passed, the first condition covers them all and no current level is needed.
      LevelState want = g < c.passed     ? LevelState::pass
                        : g == c.current ? LevelState::current
                                         : LevelState::locking;
      ASSERT_EQ(level->levelState, want) << "level " << g;
      EXPECT_EQ(level->locking->activeSelf(), want == LevelState::locking);
      EXPECT_EQ(level->current->activeSelf(), want == LevelState::current);
      EXPECT_EQ(level->pass->activeSelf(), want == LevelState::pass);
      EXPECT_EQ(StarsShown(level), want == LevelState::pass      ? g % 3 + 1
                                   : want == LevelState::current ? 0
                                                                 : -1);
      // The numbers start again in each act, so level 7 is labelled "3".
      EXPECT_EQ(level->levelName->text, std::to_string(g % 5 + 1));
    }
    EXPECT_TRUE(menu->btnStart->activeSelf());
    EXPECT_EQ(menu->swipeMenu->currentPageIndex, c.page);
    EXPECT_EQ(menu->campaignTitleText->text, c.title);
    // With nothing left to win, the selection falls on the last level: 19 is act 3, level 4, and
    // the chapter number reads "5".
    int selected = c.current >= 0 ? c.current : 19;
    EXPECT_EQ(game.gm->ActSelected * 5 + game.gm->LevelSelected, selected);
    EXPECT_EQ(game.data->CurrentLevel, selected);
    EXPECT_EQ(menu->chapterNumText->text, std::to_string(selected % 5 + 1));
  }
}

TEST_F(Campaign, AnyLevelCanBeInspectedButOnlyPassedAndCurrentOnesStart) {
  game.Start();
  Pass(2);
  Open();
  // Two passed levels make index 2 the current one. Its third target belongs to the last quest
  // line, which is the one LastQuestLine returns.
  const auto& quest = game.data->levelQuests[2];
  EXPECT_EQ(LastQuestLine(), quest.questDescription + " " + std::to_string(quest.target3))
      << "the current level's quests when the map opens";
  // A locked level: its quests and rewards show, the start button goes.
  Level(4)->OnClickBtnLevel();
  EXPECT_FALSE(menu->btnStart->activeSelf());
  EXPECT_EQ(game.data->CurrentLevel, 4);
  EXPECT_EQ(menu->chapterNumText->text, "5");
  // Swiping changes the title only; the selection stays.
  menu->swipeMenu->GoPage(2);
  // Gives the page movement time to settle before the title is read.
  game.Seconds(1.5f);
  EXPECT_EQ(menu->campaignTitleText->text, "ACT 3.Sunken Harbour");
  EXPECT_EQ(game.gm->LevelSelected, 4);
  EXPECT_EQ(game.gm->ActSelected, 0);

  // A passed level plays again; chosen with the keyboard, the focus moves on to Start.
  menu->swipeMenu->GoPage(0);
  game.Seconds(1.5f);
  auto& ui = game.world->Get<engine::UiSystem>();
  auto* button = Level(1)->gameObject().GetComponent<engine::Button>();
  ui.SetFocus(button);
  // Submitting is the keyboard's way to press the button, and the focus has to be on it first for
  // the move to Start to mean anything.
  button->OnSubmit();
  EXPECT_TRUE(menu->btnStart->activeSelf());
  EXPECT_EQ(ui.Focused(), menu->btnStart->GetComponent<engine::Selectable>());
  // Pass gave level 1 two stars (1 % 3 + 1), which leaves room for the three-star win below to
  // raise them.
  EXPECT_EQ(StarsShown(Level(1)), 2);
  menu->OnClickStartButton();
  game.Seconds(0.1f);
  EXPECT_EQ(game.gm->CurrentGameState, GameState::gamePlay);
  EXPECT_EQ(game.gm->LevelSelected, 1);
  EXPECT_EQ(game.gm->ActSelected, 0);
  EXPECT_EQ(game.data->CurrentLevel, 1);
  // Won again with three stars: the best stars rise, the current level stays where it was.
  game.data->NextLevel(3);
  Open();
  EXPECT_EQ(StarsShown(Level(1)), 3);
  // Replaying level 1 must not count as progress: level 2 was current before it and still is.
  EXPECT_EQ(Level(2)->levelState, LevelState::current);
}

TEST_F(Campaign, DraggingAcrossTheMapSwipesToTheNextAct) {
  game.Start();
  Open();
  game.Seconds(1);
  auto& ui = game.world->Get<engine::UiSystem>();
  // From the middle of the map (between the banner and the buttons), a drag to the left.
  glm::vec2 at{600, 450};
  ui.PointerDown(0, at);
  game.world->RunFrames(1);
  // Ten moves of 70 units, a frame apart, make the 700-unit drag look like a finger in motion
  // instead of one jump.
  for (int i = 1; i <= 10; ++i) {
    ui.PointerMove(0, at - glm::vec2(70.0f * static_cast<float>(i), 0));
    game.world->RunFrames(1);
  }
  // Released exactly where the last move ended, so the release adds no distance of its own.
  ui.PointerUp(0, at - glm::vec2(700, 0));
  game.Seconds(2);
  EXPECT_EQ(menu->swipeMenu->currentPageIndex, 1);
  EXPECT_EQ(menu->campaignTitleText->text, "ACT 2.Spider Caverns");
  EXPECT_EQ(game.gm->LevelSelected, 0) << "the selection stays";
}

TEST_F(Campaign, OnlyTheActInViewTakesTheFocus) {
  game.Start();
  Open();
  // Reads the flag on the act's canvas group, which governs the controls below it together; pages
  // out of view must not catch keyboard focus.
  auto interactable = [&](int page) {
    return menu->actViews[static_cast<size_t>(page)]
        ->gameObject()
        .GetComponent<engine::CanvasGroup>()
        ->interactable;
  };
  EXPECT_TRUE(interactable(0));
  EXPECT_FALSE(interactable(1));
  menu->swipeMenu->NextPage();
  game.Seconds(1.5f);
  EXPECT_FALSE(interactable(0));
  EXPECT_TRUE(interactable(1));
  // True means the menu handled Back itself, here by going home.
  EXPECT_TRUE(menu->OnBack());
  game.Seconds(0.1f);
  EXPECT_EQ(game.gm->CurrentGameState, GameState::home);
}

// One run of the game at the shop.
struct ShopRun {
  // Two runs given the same path share their saved preferences, which is how a restart is played
  // out.
  explicit ShopRun(const std::string& prefs = {}) : game(prefs) {}
  void Open() {
    game.Open(GameState::shop);
    shop = game.View<UI::MenuShop>();
  }
  ThirdPartySDK::Local::LocalAdNetwork& Network() {
    return game.world->Get<ThirdPartySDK::Local::LocalAdNetwork>();
  }
  // Presses the chest, watches the ad to its end and lets the chest open; false when no ad showed.
  bool WatchOne() {
    // Gives a rewarded ad time to load; the same wait passes before each press, as every ad
    // watched has to be followed by a new one.
    game.Seconds(2);
    shop->OnSupplyChestAdsButtonCLick();
    ThirdPartySDK::Local::SponsorScreen* screen = Network().Showing();
    if (!screen) return false;
    screen->WatchToEnd();
    game.Seconds(1.5f);
    return true;
  }
  // The part of the bar left visible, from 0 to 1. The mask's right inset covers the rest: a width
  // of 100 with an inset of 20 gives 0.8.
  float BarShown() {
    float width = shop->maskRectTransform->Size().x;
    return (width - shop->maskProgress->Right()) / width;
  }

  MenuWorld game;
  UI::MenuShop* shop = nullptr;
};

// Inheriting the run lets these tests use its members directly, while the restart test creates two
// runs of its own.
struct Shop : ::testing::Test, ShopRun {};

TEST_F(Shop, EachAdPaysCoinsAndTheFifthAddsTheScrollsTheChestShows) {
  game.Start();
  Open();
  EXPECT_EQ(shop->countSupplyChestAdsText->text, "0/5");
  auto* rewards = game.ui->GetPopUp<UI::PopupRewards>();
  for (int i = 1; i <= 4; ++i) {
    ASSERT_TRUE(WatchOne()) << i;
    EXPECT_TRUE(rewards->gameObject().activeSelf());
    rewards->OnContinueButtonClick();
  }
  // The player starts with 200 coins and four ads pay 200 each, which makes 1000, shown as "1K" in
  // the currency bar.
  EXPECT_EQ(game.data->CurrencyData.coin, 200 + 4 * 200);
  EXPECT_EQ(game.data->CurrencyData.mystic, 0);
  EXPECT_EQ(shop->countSupplyChestAdsText->text, "4/5");
  EXPECT_NEAR(BarShown(), 0.8f, 1e-4);
  EXPECT_EQ(shop->currencyBar->coinText->text, "1K");

  ASSERT_TRUE(WatchOne());
  // The fifth ad pays its usual 200 coins as well as the scrolls.
  EXPECT_EQ(game.data->CurrencyData.coin, 1200);
  EXPECT_EQ(game.data->CurrencyData.mystic, shop->mysticScrollRewardValue);
  // Counts live rows only, since rows of earlier rewards may still be waiting for destruction. Two
  // remain: coins and scrolls.
  EXPECT_EQ(rewards->rewardListTransform->transform().Children().size() -
                std::count_if(rewards->rewardListTransform->transform().Children().begin(),
                              rewards->rewardListTransform->transform().Children().end(),
                              [](auto* t) { return t->gameObject().IsDestroying(); }),
            2u);
  EXPECT_EQ(shop->countSupplyChestAdsText->text, "0/5");
  EXPECT_NEAR(BarShown(), 0, 1e-4);
  // The default of -1 tells a stored zero from a counter that was never saved.
  EXPECT_EQ(game.world->Get<engine::Preferences>().GetInt("SCADS", -1), 0);
}

TEST_F(Shop, WhatTheShopShowsIsWhatTheBonusPays) {
  game.Start();
  Open();
  // Changing the value before the ads shows that the payment follows this field and not a fixed
  // amount.
  shop->mysticScrollRewardValue = 40;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(WatchOne());
    game.ui->GetPopUp<UI::PopupRewards>()->OnContinueButtonClick();
  }
  EXPECT_EQ(game.data->CurrencyData.mystic, 40);
}

TEST_F(Shop, WithNoAdTheNoticeOpensAndNothingIsCredited) {
  game.Start();
  // Has to be set before an ad is loaded, because a failing load does not take away one that is
  // ready.
  Network().settings.failLoad.insert(ThirdPartySDK::AdFormat::Rewarded);
  Open();
  EXPECT_FALSE(WatchOne());
  auto* notice = game.ui->GetPopUp<Tessary::UI::PopUpNotice>();
  EXPECT_TRUE(notice->gameObject().activeSelf());
  EXPECT_EQ(notice->content->text, "No Ad to load!");
  // A long wait makes sure no credit arrives late.
  game.Seconds(10);
  EXPECT_EQ(game.data->CurrencyData.coin, 200);
  EXPECT_EQ(shop->countSupplyChestAdsText->text, "0/5");
}

TEST_F(Shop, LeavingWhileTheChestOpensStillPaysTheAdWatched) {
  game.Start();
  Open();
  game.Seconds(2);
  shop->OnSupplyChestAdsButtonCLick();
  Network().Showing()->WatchToEnd();
  // Short enough to leave the chest still opening, which the next check confirms.
  game.Seconds(0.2f);
  ASSERT_TRUE(shop->IsOpening());
  shop->OnSupplyChestAdsButtonCLick();
  EXPECT_EQ(Network().Showing(), nullptr) << "no second ad while the lid moves";
  game.Open(GameState::home);
  // The 200 coins for the watched ad are there as soon as the shop is left, on top of the 200 at
  // the start, and the count is saved with them.
  EXPECT_EQ(game.data->CurrencyData.coin, 400);
  EXPECT_EQ(game.world->Get<engine::Preferences>().GetInt("SCADS", -1), 1);
}

// The store belongs to the fixture, so it outlives both runs that use its path.
struct ShopRestart : ::testing::Test {
  ScratchStore store;
};

TEST_F(ShopRestart, TheCountGoesOnAfterARestart) {
  {
    // This run is destroyed at the end of the block, before the second one starts, so the second
    // can know the count only from the store.
    ShopRun first(store.Path());
    first.game.Start();
    first.Open();
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(first.WatchOne());
      first.game.ui->GetPopUp<UI::PopupRewards>()->OnContinueButtonClick();
    }
  }
  ShopRun second(store.Path());
  second.game.Start();
  second.Open();
  EXPECT_EQ(second.shop->countSupplyChestAdsText->text, "3/5");
  // Three of five ads, so the bar is restored along with the label.
  EXPECT_NEAR(second.BarShown(), 0.6f, 1e-4);
  ASSERT_TRUE(second.WatchOne());
  EXPECT_EQ(second.shop->countSupplyChestAdsText->text, "4/5");
}

}  // namespace
