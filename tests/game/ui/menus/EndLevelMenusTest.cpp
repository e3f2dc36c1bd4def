/*
 * Plays a level to its end and checks what the win, lose, revive and reward progress screens show,
 * pay and save. EndWith is the usual path: it selects a level, enters gameplay, posts enemy deaths
 * to earn stars and switches to the end state, after which a test presses the menu's buttons.
 * State changes are counted from captured log lines, which shows that a repeated press acts once.
 * The revive tests start in gameplay and open the popup directly, with a listener counting the
 * revives. Many waits matter, since ads, popups and countdowns need time to run.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/core/ui/PopUpNotice.h"
#include "game/services/AdManager.h"
#include "game/services/local/LocalAdNetwork.h"
#include "game/ui/LevelQuestUI.h"
#include "game/ui/menus/LevelInformation.h"
#include "game/ui/menus/MenuLose.h"
#include "game/ui/menus/MenuWin.h"
#include "game/ui/menus/PopupProcessReward.h"
#include "game/ui/menus/PopupRevive.h"
#include "game/ui/menus/PopupRewards.h"

namespace {

namespace UI = Valdrin::UI;
using Tessary::DesignPatterns::Observers::EventCallback;

// The game at the end of a level of act 0 paying 100 coins and 4 pieces of one gun.
struct EndLevel : ::testing::Test {
  // The capture takes the world's log, so `game` has to be declared before it: members are
  // initialised in the order of declaration.
  EndLevel() : capture(game.world->log()) {
    game.SetUp();
    game.data->HasShowStory(true);
    // Targets of 1, 2 and 3 enemies make each death worth one star, up to three.
    game.data->levelQuests.assign(5, {UI::QuestType::enemyQuest, 1, 2, 3, "Defeat enemies"});
    // The shotgun is the only gun listed, so the pieces paid are known in advance.
    game.data->levelRewards.assign(5, {100, 0, 4, {{GunType::ShotGun, 1.0f}}});
    game.world->RunFrames(1);
    // Rewarded ads load 1.5 s after the services start.
    game.Seconds(2);
  }
  // Plays level `level` of act 0 and ends it with `stars` stars (the HUD resets them on start).
  void EndWith(GameState end, int level, int stars) {
    // The selection and the data's current level are set together, so play and records refer to
    // the same level.
    game.gm->LevelSelected = level;
    game.data->CurrentLevel = level;
    game.gm->UpdateState(GameState::gamePlay);
    game.Seconds(0.5f);
    // Two deaths meet the targets 1 and 2 and give two stars.
    for (int i = 0; i < stars; ++i) game.gm->eventDispatcher->PostEvent(EventID::enemyDie);
    game.gm->UpdateState(end);
    game.Seconds(0.7f);
  }
  // Compares whole lines, so a longer message that merely contains the text is not counted.
  int Logged(const std::string& line) const {
    int n = 0;
    for (auto& l : capture.Lines()) n += l.text == line;
    return n;
  }
  ThirdPartySDK::Local::LocalAdNetwork& network() {
    return game.world->Get<ThirdPartySDK::Local::LocalAdNetwork>();
  }
  // Returns the values in display order. Hidden rows and rows being destroyed are left out, as
  // they are not part of what the player sees.
  std::vector<std::string> RewardTexts(UI::LevelInformation* info) {
    std::vector<std::string> texts;
    for (auto* t : info->rewardListTransform->transform().Children())
      if (t->gameObject().activeSelf() && !t->gameObject().IsDestroying())
        texts.push_back(t->gameObject().GetComponent<UI::SectionReward>()->rewardValue->text);
    return texts;
  }
  UI::MenuWin* Win() { return game.ui->GetView<UI::MenuWin>(); }

  GameWorld game;
  engine::LogCapture capture;
};

TEST_F(EndLevel, WinRecordsOncePaysTheShownRewardAndSavesThePiecesAtOnce) {
  EndWith(GameState::win, 0, 2);
  UI::MenuWin* win = Win();
  ASSERT_TRUE(win->gameObject().activeSelf());
  EXPECT_EQ(win->starAmount, 2);
  EXPECT_EQ(win->listStar[1]->spriteId, "ui.star.on");
  EXPECT_EQ(win->listStar[2]->spriteId, "ui.star.off");
  // Two stars pay only part of the full reward: 61 of the 100 coins and 3 of the 4 pieces.
  EXPECT_EQ(RewardTexts(win->levelInformation.Get()), (std::vector<std::string>{"61", "3"}));
  EXPECT_FALSE(win->btnX3Reward->activeSelf()) << "no tripled reward before PassLevelBegin";
  EXPECT_TRUE(game.data->CampaignData.levelCampaignDatas[0].hasPass);
  // Taken after the win screen is up, so the difference below is what Continue pays.
  int coins = game.data->CurrencyData.coin;

  win->OnContinueButtonClick();
  // The second press must neither pay again nor change the state again.
  win->OnContinueButtonClick();
  EXPECT_EQ(game.data->CurrencyData.coin, coins + 61);
  EXPECT_EQ(game.data->GetCurrentPiece(GunType::ShotGun), 3);
  // The pieces are in the store now, not only at the next currency save.
  std::string saved = game.world->Get<engine::Preferences>().GetString("currencyDataKey");
  // Reads the stored text itself, since the value in memory would look right even if nothing had
  // been saved.
  EXPECT_NE(saved.find("\"shotgunPiece\":3"), std::string::npos) << saved;
  // The newest level leads to the reward progress (and home under it), once.
  EXPECT_EQ(Logged("GameState processReward"), 1);
}

TEST_F(EndLevel, ReplayingAWonLevelWithFewerStarsKeepsTheBetterResultAndGoesHome) {
  EndWith(GameState::win, 0, 3);
  Win()->OnContinueButtonClick();
  // Lets the first win's screens finish before the level is played again.
  game.Seconds(0.7f);
  EndWith(GameState::win, 0, 1);
  EXPECT_EQ(Win()->starAmount, 1);
  // The screen shows the one star just earned while the record keeps the three from before, and
  // the number of passed levels stays at one.
  EXPECT_EQ(game.data->CampaignData.levelCampaignDatas[0].starAmount, 3);
  EXPECT_EQ(game.data->GetCurrentLevelPass(), 1);
  Win()->OnContinueButtonClick();
  EXPECT_EQ(Logged("GameState processReward"), 1) << "only the first win was the newest level";
}

TEST_F(EndLevel, TripledRewardIsPaidOnTheRewardOnlyAndClosesThreeSecondsAfterThePopup) {
  // Set before the win, because the button's visibility is settled when the win screen opens.
  ThirdPartySDK::AdManager::Instance()->SetHasPassLevelBegin(true);
  EndWith(GameState::win, 0, 2);
  UI::MenuWin* win = Win();
  ASSERT_TRUE(win->btnX3Reward->activeSelf());
  int coins = game.data->CurrencyData.coin;
  win->OnClickX3Reward();
  ASSERT_NE(network().Showing(), nullptr);
  EXPECT_EQ(game.data->CurrencyData.coin, coins) << "nothing is paid before the reward";
  network().Showing()->WatchToEnd();
  // Three times the 61 coins that two stars pay.
  EXPECT_EQ(game.data->CurrencyData.coin, coins + 183);
  auto* popup = game.ui->GetPopUp<UI::PopupRewards>();
  ASSERT_TRUE(popup->gameObject().activeSelf());
  EXPECT_EQ(game.world->time().timeScale, 0);
  // Far longer than the three-second wait, yet the menu stays because the time scale is zero while
  // the popup is open.
  game.Seconds(10);
  EXPECT_TRUE(win->gameObject().activeSelf()) << "the wait runs on game time, held by the popup";
  popup->OnContinueButtonClick();
  // After the popup closes, 2.5 s is still short of the three seconds and the further second
  // passes them.
  game.Seconds(2.5f);
  EXPECT_EQ(Logged("GameState processReward"), 0);
  game.Seconds(1);
  EXPECT_EQ(Logged("GameState processReward"), 1);
  EXPECT_EQ(game.data->CurrencyData.coin, coins + 183) << "continue pays nothing more";
}

TEST_F(EndLevel, TripledRewardWithoutAnAdShowsTheNoticeAndStays) {
  ThirdPartySDK::AdManager::Instance()->SetHasPassLevelBegin(true);
  // Affects loads from now on; an ad that is already loaded can still be shown.
  network().settings.failLoad.insert(ThirdPartySDK::AdFormat::Rewarded);
  EndWith(GameState::win, 0, 2);
  // The ad loaded before the failure was set is used up by a first display.
  if (network().Showing() == nullptr && ThirdPartySDK::AdManager::Instance()->ShowRewardedAd(
                                            ThirdPartySDK::Placement::Revive, nullptr))
    network().Showing()->WatchToEnd();
  // Gives the next load time to be tried and to fail, so the press below finds no ad.
  game.Seconds(3);
  int coins = game.data->CurrencyData.coin;
  Win()->OnClickX3Reward();
  auto* notice = game.ui->GetPopUp<Tessary::UI::PopUpNotice>();
  ASSERT_TRUE(notice->gameObject().activeSelf());
  EXPECT_EQ(notice->content->text, "No Ad to load!");
  EXPECT_EQ(game.data->CurrencyData.coin, coins);
  EXPECT_EQ(game.gm->CurrentGameState, GameState::win);
}

TEST_F(EndLevel, LoseListsOnlyWhatWasPickedUpAndMarksNoLine) {
  // Three kills would have met every quest, so the empty reward list and the unmarked lines come
  // from losing and not from a lack of progress.
  EndWith(GameState::lose, 0, 3);
  auto* lose = game.ui->GetView<UI::MenuLose>();
  ASSERT_TRUE(lose->gameObject().activeSelf());
  EXPECT_TRUE(RewardTexts(lose->levelInformation.Get()).empty());
  for (auto* t : lose->levelInformation->levelQuestTransform->transform().Children()) {
    if (t->gameObject().IsDestroying()) continue;
    EXPECT_EQ(t->gameObject().GetComponent<UI::LevelQuestUI>()->stateImage->spriteId,
              "ui.quest.none");
  }
  lose->OnContinueButtonClick();
  // Pressed twice to show that home is entered once.
  lose->OnContinueButtonClick();
  EXPECT_EQ(Logged("GameState home"), 1);

  game.gm->UpdateState(GameState::gamePlay);
  game.Seconds(2);
  // The item type travels as the event's payload. One coin pickup is credited with the level's 100
  // coins, and the lose screen then lists that amount.
  game.gm->eventDispatcher->PostEvent(EventID::gotItem, nullptr, Valdrin::ItemType::coin);
  game.gm->UpdateState(GameState::lose);
  EXPECT_EQ(game.gm->CoinClaimedInLevel, 100);
  game.Seconds(0.7f);
  EXPECT_EQ(RewardTexts(lose->levelInformation.Get()), (std::vector<std::string>{"100"}));
}

// The revive popup as the hero's death opens it, in a level in play.
struct Revive : EndLevel {
  // Runs after the base constructor, so the services have started and an ad has had time to load
  // before gameplay begins.
  Revive() {
    game.gm->UpdateState(GameState::gamePlay);
    game.Seconds(0.5f);
    // The callback captures the fixture and counts revive events, so the tests need no hero to see
    // whether a revive was granted.
    game.gm->eventDispatcher->RegisterListener(
        EventID::revive,
        EventCallback::From([this](engine::Component*, const std::any&) { ++revives; }));
  }
  UI::PopupRevive* Die() {
    auto* popup = game.ui->ShowPopUp<UI::PopupRevive>(nullptr, true);
    // One frame lets the popup set itself up before its parts are read.
    game.world->RunFrames(1);
    return popup;
  }
  int revives = 0;
};

TEST_F(Revive, FirstReviveIsFreeWithoutCountdownAndTheNextOneCountsDown) {
  UI::PopupRevive* popup = Die();
  EXPECT_FALSE(popup->iconAds->activeSelf());
  EXPECT_FALSE(popup->btnNothank->activeSelf());
  EXPECT_TRUE(popup->finger->activeSelf());
  EXPECT_FALSE(popup->CountingDown());
  // Twice the length of the countdown, to prove that none is running in the free revive.
  game.Seconds(20);
  EXPECT_EQ(game.gm->CurrentGameState, GameState::gamePlay);
  popup->OnReviveButtonClick();
  EXPECT_EQ(revives, 1);
  EXPECT_EQ(network().Showing(), nullptr) << "no ad for the first revive";
  // This flag is what makes the next popup ask for an ad; other tests set it beforehand to reach
  // the countdown directly.
  EXPECT_TRUE(game.data->HasShowFirstRevive());
  game.Seconds(0.7f);

  popup = Die();
  EXPECT_TRUE(popup->iconAds->activeSelf());
  EXPECT_TRUE(popup->btnNothank->activeSelf());
  EXPECT_FALSE(popup->finger->activeSelf());
  EXPECT_TRUE(popup->CountingDown());
}

TEST_F(Revive, CountdownLabelRunsFromTenToZeroThenTheLevelIsLost) {
  game.data->HasShowFirstRevive(true);
  UI::PopupRevive* popup = Die();
  EXPECT_EQ(popup->timeText->text, "10");
  // Leaves 6.75 s, which is shown as "7": the label rounds to the nearest second, not down.
  game.Seconds(3.25f);
  EXPECT_EQ(popup->timeText->text, "7");
  game.world->RunFrames(6 * 60 + 17);  // 9.6 s in
  // About 0.4 s is left and rounds to "0", so the label reaches zero before the level is lost.
  EXPECT_EQ(popup->timeText->text, "0");
  EXPECT_EQ(game.gm->CurrentGameState, GameState::gamePlay);
  // Carries the countdown past ten seconds.
  game.Seconds(0.5f);
  EXPECT_EQ(game.gm->CurrentGameState, GameState::lose);
  EXPECT_FLOAT_EQ(popup->fillCountTimer->fillAmount, 0);
  EXPECT_EQ(revives, 0);
}

TEST_F(Revive, AnAdStopsTheCountdownAndItsRewardRevives) {
  game.data->HasShowFirstRevive(true);
  UI::PopupRevive* popup = Die();
  // Leaves two seconds on the countdown, fewer than the five the ad is then left running.
  game.Seconds(8);
  popup->OnReviveButtonClick();
  ASSERT_NE(network().Showing(), nullptr);
  // The ad runs past the end of the countdown: the level is not lost under it.
  game.Seconds(5);
  EXPECT_EQ(game.gm->CurrentGameState, GameState::gamePlay);
  network().Showing()->WatchToEnd();
  EXPECT_EQ(revives, 1);
  game.Seconds(0.7f);
  // The reward closes the popup as well, and play goes on.
  EXPECT_FALSE(game.ui->AnyPopUpOpen());
  EXPECT_EQ(game.gm->CurrentGameState, GameState::gamePlay);
}

TEST_F(Revive, NoAdShowsTheNoticeAndLosesWhenItCloses) {
  game.data->HasShowFirstRevive(true);
  network().settings.failLoad.insert(ThirdPartySDK::AdFormat::Rewarded);
  // Use up the ad loaded at start-up.
  if (ThirdPartySDK::AdManager::Instance()->ShowRewardedAd(ThirdPartySDK::Placement::Revive,
                                                           nullptr))
    network().Showing()->WatchToEnd();
  // Time for the replacement ad to fail to load, so the button finds none.
  game.Seconds(3);
  UI::PopupRevive* popup = Die();
  popup->OnReviveButtonClick();
  ASSERT_EQ(network().Showing(), nullptr);
  game.Seconds(0.7f);
  auto* notice = game.ui->GetPopUp<Tessary::UI::PopUpNotice>();
  ASSERT_TRUE(notice->gameObject().activeSelf());
  EXPECT_FALSE(popup->gameObject().activeSelf());
  // The notice takes the popup's place, but the loss waits until the player closes it.
  EXPECT_EQ(game.gm->CurrentGameState, GameState::gamePlay);
  notice->BackBtn();
  EXPECT_EQ(game.gm->CurrentGameState, GameState::lose);
  EXPECT_EQ(revives, 0);
}

TEST_F(Revive, LeavingLosesAtOnce) {
  game.data->HasShowFirstRevive(true);
  // The state is read with no frame run in between, so the loss cannot depend on an animation or
  // the countdown.
  Die()->OnLeaveButtonClick();
  EXPECT_EQ(game.gm->CurrentGameState, GameState::lose);
}

// Goes through three amounts of progress in one game. Four passed levels fill the bar and unlock
// Nova; five also show 100% but unlock nothing, so the percentage alone does not decide it.
TEST_F(EndLevel, RewardProgressFillsTowardNovaAndUnlocksHerOnlyWhenExactlyFull) {
  struct Case {
    int firstUnpassed;
    const char* percent;
    bool unlocked;
  };
  // The unlock last: it is saved for good.
  for (Case c : {Case{2, "33%", false}, {5, "100%", false}, {4, "100%", true}}) {
    SCOPED_TRACE(c.firstUnpassed);
    auto& levels = game.data->CampaignData.levelCampaignDatas;
    // Writes the flag of every level, clearing as well as setting, so the case with 4 can follow
    // the one with 5.
    for (size_t i = 0; i < levels.size(); ++i)
      levels[i].hasPass = static_cast<int>(i) < c.firstUnpassed;
    game.gm->UpdateState(GameState::processReward);
    auto* popup = game.ui->GetPopUp<UI::PopupProcessReward>();
    ASSERT_TRUE(popup->gameObject().activeSelf());
    game.Seconds(1.1f);
    EXPECT_EQ(popup->percenText->text, c.percent) << "the final figure from the first frame";
    EXPECT_FALSE(popup->tapToContinue->activeSelf());
    // About three seconds in, the popup offers one way on: the claim button for an unlock, tap to
    // continue otherwise.
    game.Seconds(2);
    EXPECT_EQ(popup->claimBtn->activeSelf(), c.unlocked);
    EXPECT_EQ(popup->tapToContinue->activeSelf(), !c.unlocked);
    EXPECT_EQ(game.data->HasUnlockCharacter(CharacterType::Nova), c.unlocked);
    if (c.unlocked) {
      // The unlock also selects her and brings the assault rifle with it.
      EXPECT_EQ(game.data->GetCurrentCharacter()->charcterType, CharacterType::Nova);
      EXPECT_TRUE(game.data->HasUnlockGun(GunType::AssaultRifle));
    }
    // Closes the popup and lets it go, so the next case opens it afresh.
    popup->OnClickBackBtn();
    game.Seconds(0.7f);
  }
}

}  // namespace
